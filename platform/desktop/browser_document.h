#pragma once
// The top-level document of a pane as the scripts of the panes' own script
// world saw it when it completed: its loaded address, and for a document the
// pane may read, the excerpt of its body's markup.
#include <jsc/jsc.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/components/browser.h"

namespace divozar::desktop {

class DocumentSnapshot : public TWebDocument {
 public:
  // A document of which nothing was taken but its address.
  explicit DocumentSnapshot(std::string address) : address_(std::move(address)) {}
  // A document that was read.
  DocumentSnapshot(std::string address, bool is_html, std::optional<std::string> excerpt)
      : address_(std::move(address)), read_(true), is_html_(is_html), excerpt_(std::move(excerpt)) {}
  std::optional<std::string> BodyExcerpt() override;
  std::string Address() override { return address_; }

 private:
  std::string address_;
  bool read_ = false;
  bool is_html_ = false;
  std::optional<std::string> excerpt_;
};

extern const char* const kScriptWorld;

// Injected at the start of every document, before any script of the page
// runs: keeps the address the document was loaded from where the page cannot
// reach it, and in a sub-frame tells the pane once the frame has loaded,
// with that address.
extern const char* const kDocumentStartScript;
extern const char* const kFrameLoadedMessage;

// Gives the loaded address of the top-level document, empty when unknown.
extern const char* const kLoadedAddressScript;

// A function body of the arguments `loaded`, `open` and `close`: the
// top-level document's {isHtml, excerpt} (excerpt missing without a body),
// with only the excerpt of the body's markup between the markers, cut as
// MarkupBetween cuts; null when the document is no longer the one loaded
// from `loaded`.
extern const char* const kExcerptFunction;

// The address the address script gave, empty when it gave none.
std::string LoadedAddressFromScript(JSCValue* result);
// The snapshot of a document loaded from `address` from the excerpt
// function's result; nothing when the function found another document.
std::optional<std::shared_ptr<TWebDocument>> SnapshotFromExcerpt(const std::string& address, JSCValue* result);

// A script's string as bytes with their length: a NUL must not end it.
std::optional<std::string> StringOf(JSCValue* value);

}  // namespace divozar::desktop
