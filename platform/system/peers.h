#pragma once
// The toolkit's side of the components: each control, form and browser pane
// has a peer that shows it on screen (or records it in the headless
// platform). The components call these; the toolkit makes them.
#include <memory>
#include <optional>
#include <string>

#include "platform/system/geometry.h"
#include "platform/system/shell.h"

namespace divozar {

// A peer is the toolkit's side of one control.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  // The control's properties changed: position, size, visibility, caption ...
  virtual void Sync() = 0;
  // Where the control shows in its parent when that is not its bounds (a
  // label whose size follows its text); nothing when it shows at its bounds.
  virtual std::optional<TRect> ShownRect() const { return std::nullopt; }
};

// The toolkit's side of a form: the real top-level window.
class FormPeer : public ControlPeer {
 public:
  virtual THandle Handle() = 0;
  // Makes the window visible / invisible on screen.
  virtual void ShowWindow() = 0;
  virtual void HideWindow() = 0;
  // Keeps the window above others (topmost), without moving or sizing it.
  virtual void SetTopmost() = 0;
  // Makes the window belong to the window `owner`: it is a dialog of that
  // window and stays above it.
  virtual void SetOwner(THandle owner) = 0;
  // Removes the window's button from the taskbar.
  virtual void HideTaskbarButton() = 0;
  // Whether the window takes input; a disabled window stays visible while a
  // modal window is open.
  virtual void SetInputEnabled(bool enabled) = 0;
  // Whether the window is being shown modally: assistive technology reads
  // it as a modal dialog then.
  virtual void SetModal(bool modal) = 0;
};

// The top-level document of a pane, as it stood when it completed.
class TWebDocument {
 public:
  virtual ~TWebDocument() = default;
  // What the pane's reading took of the body's markup as the engine
  // serializes it (TDocumentReading): nothing when the document has no body
  // or was not to be read. Throws EBrowserError for a document to be read
  // that is not HTML.
  virtual std::optional<std::string> BodyExcerpt() = 0;
  // The address the document was loaded from, after redirects; what its
  // script says of itself later (history.replaceState) does not change it.
  // Empty when unknown.
  virtual std::string Address() = 0;
};

// The automation object of a pane, handed back to host a new window.
class BrowserPeer;
using TBrowserApplication = BrowserPeer*;

// The toolkit's side of a pane.
class BrowserPeer : public ControlPeer {
 public:
  // Starts loading an address; the pane's BeforeNavigate2 sees it first.
  // Parameters left as nothing are "not supplied". Throws EBrowserError when
  // the navigation cannot be issued.
  virtual void Navigate(const std::string& url, int flags, const std::optional<std::string>& target_frame,
                        const std::optional<std::string>& post_data, const std::optional<std::string>& headers) = 0;
  // The pane's top-level document, or nothing.
  virtual std::shared_ptr<TWebDocument> Document() = 0;
  // The browser object's own Visible property (not the control's).
  virtual void SetBrowserVisible(bool visible) = 0;
  virtual void SetRegisterAsBrowser(bool value) = 0;
  // The object that hosts new windows handed to this pane.
  virtual TBrowserApplication Application() = 0;
};

}  // namespace divozar
