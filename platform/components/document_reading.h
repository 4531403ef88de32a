#pragma once
// What a browser pane takes out of a completed top-level document for its
// owner. Only this leaves the engine: the address the document was loaded
// from, and, of a document its owner may read, the part of the body's markup
// between two markers. A page the owner may not read gives nothing else away,
// and a large page costs the owner's process nothing.
#include <functional>
#include <string>

namespace divozar {

struct TDocumentReading {
  // Decides by the address the document was loaded from, before anything of
  // the document is taken. Unset: no document is read.
  std::function<bool(const std::string& loaded_address)> readable;
  // The excerpt of a readable document's body markup (see MarkupBetween).
  std::string open;
  std::string close;
};

// `markup` from after the first `open` to the first `close` after that: the
// whole markup when `open` does not occur, up to its end when `close` does
// not. Exact characters, letter case included.
std::string MarkupBetween(const std::string& markup, const std::string& open, const std::string& close);

}  // namespace divozar
