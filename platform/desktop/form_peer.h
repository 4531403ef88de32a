#pragma once
// The top-level window of a form: a borderless GTK window holding a clipping
// container for the form's controls.
#include <memory>

#include "platform/components/form.h"
#include "platform/desktop/arrow_cover.h"
#include "platform/desktop/copydata_filter.h"
#include "platform/desktop/owned_windows.h"
#include "platform/desktop/widget_peer.h"

namespace divozar::desktop {

// A point of the screen in the client area of the window that holds `widget`.
TPoint ClientPoint(GtkWidget* widget, double x_root, double y_root);

// Hands a left-button event on `widget` to its form (the second press of a
// double click marked as such); false for what it leaves to GTK.
bool HandLeftButton(TForm& form, GtkWidget* widget, const GdkEventButton* event);

class FormWindowPeer : public FormPeer, public WidgetPeer {
 public:
  explicit FormWindowPeer(TForm& form);
  ~FormWindowPeer() override;

  void Sync() override;
  THandle Handle() override;
  void ShowWindow() override;
  void HideWindow() override;
  void SetTopmost() override;
  void SetOwner(THandle owner) override;
  void HideTaskbarButton() override;
  void SetInputEnabled(bool enabled) override;
  void SetModal(bool modal) override;
  GtkWidget* ChildContainer() override { return layout_; }

 private:
  static gboolean DrawBackground(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean Button(GtkWidget* widget, GdkEventButton* event, gpointer self);
  void SyncIcon();
  TForm& form_;
  OwnedWidget window_;
  const unsigned char* icon_source_ = nullptr;  // the pixels of the icon the window has
  GtkWidget* layout_;                           // owned by the window
  std::unique_ptr<CopyDataFilter> copy_data_;
  std::unique_ptr<LockedClickWatch> locked_clicks_;
  std::unique_ptr<ArrowCover> arrow_cover_;
};

}  // namespace divozar::desktop
