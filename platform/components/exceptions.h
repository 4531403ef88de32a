#pragma once
// The error classes of the platform layer. The bar's handlers let them escape;
// the application object turns each one into the standard error box.
#include <stdexcept>
#include <string>

namespace divozar {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A registry value could not be set (or read, where a caller asks to fail).
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// A text is not a number by the reply record's rules.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A browser pane failed: a navigation could not be issued, or the document is
// not the kind asked for (a document that is not HTML offers no body).
class EBrowserError : public Exception {
 public:
  using Exception::Exception;
};

// An operation that the current state forbids, such as showing a visible
// window modally.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace divozar
