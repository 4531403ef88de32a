/*
 * Holds the scripts the panes run in their own script world and turns what those scripts return
 * into document snapshots. The start script stores each document's loaded address in that world,
 * and the address script reads it back. The excerpt function is called with that address, so it
 * gives null when the document changed meanwhile, and SnapshotFromExcerpt turns that null into
 * nothing.
 */
#include "platform/desktop/browser_document.h"

#include "platform/components/exceptions.h"
#include "platform/desktop/gobject_ptr.h"

namespace divozar::desktop {

const char* const kScriptWorld = "divozar";
const char* const kFrameLoadedMessage = "divozarFrame";

// The page's own scripts live in another world: they can neither see nor
// change what is kept here, whatever they do to the address they show.
const char* const kDocumentStartScript = R"JS(
(function () {
  var loaded = String(document.URL);
  window.divozarLoaded = loaded;
  if (window === window.top) return;
  var tell = function () { window.webkit.messageHandlers.divozarFrame.postMessage(loaded); };
  if (document.readyState === 'complete') tell();
  else window.addEventListener('load', tell, { once: true });
})();
)JS";

const char* const kLoadedAddressScript = R"JS(
typeof window.divozarLoaded === 'string' ? window.divozarLoaded : ''
)JS";

// The excerpt starts after the first open marker, or at 0 without one. It ends before the next
// close marker after that start, or at the end. For markup "a<o>b<c>" with markers "<o>" and
// "<c>", begin is 1 + 3 = 4 and end is 5, giving "b".
const char* const kExcerptFunction = R"JS(
if (window.divozarLoaded !== loaded) return null;
var d = document;
var type = String(d.contentType || '').toLowerCase();
if (!(d instanceof HTMLDocument) || type.indexOf('html') < 0) return { isHtml: false };
if (!d.body) return { isHtml: true };
var markup = d.body.innerHTML;
var begin = markup.indexOf(open);
begin = begin < 0 ? 0 : begin + open.length;
var end = markup.indexOf(close, begin);
return { isHtml: true, excerpt: markup.substring(begin, end < 0 ? markup.length : end) };
)JS";

std::optional<std::string> DocumentSnapshot::BodyExcerpt() {
  if (!read_) return std::nullopt;
  // A snapshot that was read but is not HTML refuses the excerpt, while one never read gives
  // nothing.
  if (!is_html_) throw EBrowserError("Schnittstelle nicht unterstützt");
  return excerpt_;
}

std::optional<std::string> StringOf(JSCValue* value) {
  if (value == nullptr || !jsc_value_is_string(value)) return std::nullopt;
  GBytes* bytes = jsc_value_to_string_as_bytes(value);
  gsize size = 0;
  const auto* data = bytes != nullptr ? static_cast<const char*>(g_bytes_get_data(bytes, &size)) : nullptr;
  std::string result = data != nullptr ? std::string(data, size) : "";
  if (bytes != nullptr) g_bytes_unref(bytes);
  return result;
}

std::string LoadedAddressFromScript(JSCValue* result) { return StringOf(result).value_or(""); }

std::optional<std::shared_ptr<TWebDocument>> SnapshotFromExcerpt(const std::string& address, JSCValue* result) {
  // A null from the excerpt function is not an object, so a changed document yields no snapshot.
  if (result == nullptr || !jsc_value_is_object(result)) return std::nullopt;
  const auto is_html = GObjectPtr<JSCValue>::Adopt(jsc_value_object_get_property(result, "isHtml"));
  const auto excerpt = GObjectPtr<JSCValue>::Adopt(jsc_value_object_get_property(result, "excerpt"));
  return std::make_shared<DocumentSnapshot>(address, is_html && jsc_value_to_boolean(is_html.get()),
                                            StringOf(excerpt.get()));
}

}  // namespace divozar::desktop
