#pragma once
// The component layer the forms are built of: controls with the class
// library's alignment, panels, labels, images and the timer. The controls hold
// their properties here; a toolkit peer shows them on screen (or records them
// in the headless platform) and is told after every change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/peers.h"
#include "platform/system/picture.h"

namespace divozar {

class TApplication;
class TimerSource;

enum class TAlign { alNone, alLeft, alClient };
// Pointer shapes a control can ask for.
enum class TCursor { crDefault, crHandPoint };

// The root of everything an event can name as its sender.
class TObject {
 public:
  virtual ~TObject() = default;
};

// An event handler that takes the object raising it.
using TNotifyEvent = std::function<void(TObject* Sender)>;
enum class TBevelCut { bvNone, bvRaised };

// Colour integer: red, green and blue in the three low bytes from the lowest up.
using TColor = unsigned;
constexpr TColor clBtnFace = 0xFF00000Fu;  // system colours, resolved by the toolkit
constexpr TColor clWindowText = 0xFF000008u;
constexpr TColor clHotLight = 0xFF00001Au;
constexpr TColor clParent = 0xFFFFFFFFu;  // take the parent's colour

struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;  // character height in pixels
  bool Bold = false;
  bool Underline = false;
  TColor Color = clWindowText;
};

class TControl : public TObject {
 public:
  TControl(std::string name, TControl* parent);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string& Name() const { return name_; }
  TControl* Parent() const { return parent_; }
  const std::vector<TControl*>& Children() const { return children_; }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);
  void SetWidth(int width);
  void SetHeight(int height);

  // Visible as a property; a control shows on screen when it and all its
  // parents are visible.
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const;

  // A disabled control takes no clicks; it still counts for pointer tracking.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // The pointer's shape while it is over the control.
  TCursor Cursor = TCursor::crDefault;

  // Whether the control has a window of its own (a panel, a pane, a form);
  // the others are drawn by their parent and found by their rectangle.
  virtual bool HasOwnWindow() const { return false; }

  // The pointer tracking's notifications; the base ignores them.
  virtual void CMMouseEnter() {}
  virtual void CMMouseLeave() {}
  // A press and release of the left button on the control.
  virtual void Click() {}

  // Pixels by which the client area of this control is inset (a panel's bevel).
  virtual int ClientInset() const { return 0; }

  // Places the aligned children inside this control's client area.
  void Realign();

  void AttachPeer(std::unique_ptr<ControlPeer> peer);
  ControlPeer* Peer() const { return peer_.get(); }

 protected:
  // Tells the peer, and realigns what depends on this control.
  void Changed();

 private:
  void SetBoundsQuietly(int left, int top, int width, int height);
  void ApplyAlignedBounds(int left, int top, int width, int height);
  std::string name_;
  TControl* parent_;
  std::vector<TControl*> children_;
  TAlign align_ = TAlign::alNone;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool aligning_ = false;
  std::unique_ptr<ControlPeer> peer_;
};

class TPanel : public TControl {
 public:
  using TControl::TControl;
  TBevelCut BevelOuter = TBevelCut::bvRaised;
  int BevelWidth = 1;
  TColor Color = clBtnFace;
  int ClientInset() const override { return BevelOuter == TBevelCut::bvNone ? 0 : BevelWidth; }
  bool HasOwnWindow() const override { return true; }
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
  const std::string& Caption() const { return caption_; }
  // Writing the text the label already holds changes nothing.
  void SetCaption(const std::string& caption);
  TFont Font;
  bool AutoSize = true;
  bool Transparent = true;
  // The text's right end at the label's right edge; an auto-sized label then
  // keeps that edge where it is and grows to the left.
  bool RightAligned = false;
  // Line breaks ("\n") in the caption start new lines; otherwise the caption
  // is drawn as one line.
  bool MultiLine = false;
  TNotifyEvent OnClick;
  void Click() override;

 private:
  std::string caption_;
};

// A button with a caption. A flat one draws no border until the pointer is
// over it.
class TSpeedButton : public TControl {
 public:
  using TControl::TControl;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TFont Font;
  bool Flat = false;
  TNotifyEvent OnClick;
  void Click() override;

 private:
  std::string caption_;
};

class TImage : public TControl {
 public:
  using TControl::TControl;
  // Drawn unscaled from the top left; empty when none is loaded.
  TPicture Picture;
  std::string Hint;
  // Tooltips are never shown by this toolkit; kept as described.
  bool ShowHint = false;
  bool ParentShowHint = false;
  TNotifyEvent OnClick;
  void Click() override {
    if (OnClick) OnClick(this);
  }
};

// The periodic timer component (1000 ms unless set otherwise). Its ticks run
// OnTimer through the application's exception handling.
class TTimer {
 public:
  explicit TTimer(TApplication& app);
  ~TTimer();
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval = 1000;
  std::function<void(TTimer* sender)> OnTimer;

 private:
  TApplication& app_;
  bool enabled_ = false;
  std::unique_ptr<TimerSource> source_;
};

}  // namespace divozar
