#include "platform/desktop/browser_document.h"

#include "platform/components/exceptions.h"
#include "platform/desktop/gobject_ptr.h"

namespace divozar::desktop {

const char* const kScriptWorld = "divozar";
const char* const kFrameLoadedMessage = "divozarFrame";

const char* const kReadDocumentScript = R"JS(
(function () {
  var d = document;
  var type = String(d.contentType || '').toLowerCase();
  return {
    isHtml: (d instanceof HTMLDocument) && type.indexOf('html') >= 0,
    hasBody: !!d.body,
    html: d.body ? d.body.innerHTML : null,
    url: String(d.URL)
  };
})()
)JS";

const char* const kFrameLoadedScript = R"JS(
(function () {
  if (window === window.top) return;
  var tell = function () { window.webkit.messageHandlers.divozarFrame.postMessage(''); };
  if (document.readyState === 'complete') tell();
  else window.addEventListener('load', tell, { once: true });
})();
)JS";

std::optional<std::string> DocumentSnapshot::BodyInnerHTML() {
  if (!is_html_) throw EBrowserError("Schnittstelle nicht unterstützt");
  return body_;
}

namespace {

bool BooleanProperty(JSCValue* object, const char* name) {
  const auto value = GObjectPtr<JSCValue>::Adopt(jsc_value_object_get_property(object, name));
  return value && jsc_value_to_boolean(value.get());
}

std::optional<std::string> StringProperty(JSCValue* object, const char* name) {
  const auto value = GObjectPtr<JSCValue>::Adopt(jsc_value_object_get_property(object, name));
  std::optional<std::string> result;
  if (value && jsc_value_is_string(value.get())) {
    // As bytes with their length: a NUL in the markup must not end it.
    GBytes* bytes = jsc_value_to_string_as_bytes(value.get());
    gsize size = 0;
    const auto* data = bytes != nullptr ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
    result = data != nullptr ? std::string(data, size) : "";
    if (bytes != nullptr) g_bytes_unref(bytes);
  }
  return result;
}

}  // namespace

std::shared_ptr<TWebDocument> SnapshotFromScript(JSCValue* result) {
  if (result == nullptr || !jsc_value_is_object(result)) return SnapshotFromMimeType("");
  const bool is_html = BooleanProperty(result, "isHtml");
  std::optional<std::string> body;
  if (BooleanProperty(result, "hasBody")) body = StringProperty(result, "html");
  // The address of the very document whose body was read, not the pane's,
  // which may already name the next page.
  return std::make_shared<DocumentSnapshot>(is_html, std::move(body), StringProperty(result, "url").value_or(""));
}

std::shared_ptr<TWebDocument> SnapshotFromMimeType(const std::string& mime_type) {
  const bool is_html = mime_type.find("html") != std::string::npos;
  return std::make_shared<DocumentSnapshot>(is_html, std::nullopt, "");
}

}  // namespace divozar::desktop
