#pragma once
// The top-level document of a pane as a script read it when it completed.
#include <jsc/jsc.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/components/browser.h"

namespace divozar::desktop {

class DocumentSnapshot : public TWebDocument {
 public:
  DocumentSnapshot(bool is_html, std::optional<std::string> body, std::string address)
      : is_html_(is_html), body_(std::move(body)), address_(std::move(address)) {}
  std::optional<std::string> BodyInnerHTML() override;
  std::string Address() override { return address_; }

 private:
  bool is_html_;
  std::optional<std::string> body_;
  std::string address_;
};

// The script that reads the document, run in the panes' own script world: it
// returns {isHtml, hasBody, html, url}.
extern const char* const kReadDocumentScript;

// Injected into every sub-frame: tells the pane once the frame has loaded.
extern const char* const kFrameLoadedScript;
extern const char* const kFrameLoadedMessage;
extern const char* const kScriptWorld;

// The snapshot from the script's result.
std::shared_ptr<TWebDocument> SnapshotFromScript(JSCValue* result);
// A snapshot when the script could not run: only the response's type is
// known, not even the document's address.
std::shared_ptr<TWebDocument> SnapshotFromMimeType(const std::string& mime_type);

}  // namespace divozar::desktop
