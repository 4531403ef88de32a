/*
 * Maps each PictureResource to an embedded file name and a format through EntryOf. PictureBytes
 * returns that file's stored bytes unchanged. LoadPicture fetches the same bytes and passes them
 * to the decoder that matches the format.
 */
#include "ui/pictures.h"

#include "platform/standins/picture_decoders.h"
#include "ui/embedded_pictures.h"

namespace divozar {

namespace {

enum class Format { Jpeg, Bitmap, Icon };

struct Entry {
  const char* file;
  Format format;
};

// Every enumerator returns from the switch, so a new enumerator needs its own case here or it
// falls to the fallback entry below.
Entry EntryOf(PictureResource id) {
  switch (id) {
    case PictureResource::Background:
      return {"background.jpg", Format::Jpeg};
    case PictureResource::Logo:
      return {"logo.bmp", Format::Bitmap};
    case PictureResource::CloseButton:
      return {"button_close.bmp", Format::Bitmap};
    case PictureResource::ContactButton:
      return {"button_contact.bmp", Format::Bitmap};
    case PictureResource::HomeButton:
      return {"button_home.bmp", Format::Bitmap};
    case PictureResource::InfoButton:
      return {"button_info.bmp", Format::Bitmap};
    case PictureResource::FaqButton:
      return {"button_faq.bmp", Format::Bitmap};
    case PictureResource::ToggleButton:
      return {"button_toggle.bmp", Format::Bitmap};
    case PictureResource::Icon:
      return {"icon.ico", Format::Icon};
    case PictureResource::InfoBackground:
      return {"info_background.bmp", Format::Bitmap};
  }
  // Reached only for a value outside the listed enumerators.
  return {"", Format::Bitmap};
}

}  // namespace

std::span<const unsigned char> PictureBytes(PictureResource id) { return EmbeddedPictureFile(EntryOf(id).file); }

TPicture LoadPicture(PictureResource id) {
  const Entry entry = EntryOf(id);
  const std::span<const unsigned char> bytes = EmbeddedPictureFile(entry.file);
  switch (entry.format) {
    case Format::Jpeg:
      return DecodeJpeg(bytes);
    case Format::Bitmap:
      return DecodeBitmap(bytes);
    case Format::Icon:
      return DecodeIcon(bytes);
  }
  // Reached only for a format outside the three handled; the result is a default-constructed
  // TPicture.
  return {};
}

}  // namespace divozar
