/*
 * Turns JPEG, BMP and ICO bytes into TPicture's packed 8-bit RGB, three bytes a pixel with
 * unpadded rows. JPEG goes through libjpeg reading from memory, with its errors turned into a
 * longjmp back to DecodeJpegInto, so a broken file fails instead of ending the process. BMP and
 * ICO bytes first have the lengths their headers announce checked against the span. They then go
 * to a gdk-pixbuf loader of that one type, whose rows are copied without padding or alpha. Every
 * path refuses a side above kMaxPictureSide, and any failure yields a default TPicture.
 */
#include "platform/standins/picture_decoders.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE
#include <cstring>
#include <limits>

namespace divozar {

namespace {

// Both sides must lie from 1 to kMaxPictureSide; a zero or negative side from a broken header
// fails too.
bool SaneSize(long width, long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// --- JPEG -------------------------------------------------------------------

// libjpeg's default error handling prints and exits the process; ours jumps
// back to the decoder, also on a warning (a cut-short file only warns).
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};

// Installed as error_exit, which libjpeg expects never to return; the cast holds because info->err
// points at manager, the first member of JpegErrors.
[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }

void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0) JumpBack(info);  // warnings; trace messages (level >= 0) are dropped
}

void SilentOutput(j_common_ptr) {}

// Fills `picture`; false when libjpeg gave up. Kept free of C++ objects with
// destructors, since a failure leaves it by longjmp.
bool DecodeJpegInto(jpeg_decompress_struct& info, JpegErrors& errors, std::span<const unsigned char> bytes,
                    TPicture& picture) {
  // Returns nonzero when JumpBack fires anywhere below; DecodeJpeg destroys info in both cases.
  if (setjmp(errors.back) != 0) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  // Checked before jpeg_start_decompress, so an announced huge size never gets that far.
  if (!SaneSize(info.image_width, info.image_height)) return false;
  // Grey and colour files alike are asked for as three-component RGB; the check below refuses
  // output that is not.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3) return false;
  picture.Width = static_cast<int>(info.output_width);
  picture.Height = static_cast<int>(info.output_height);
  // At most 4096 * 4096 * 3 = 50,331,648 bytes.
  picture.RGB.resize(static_cast<std::size_t>(picture.Width) * picture.Height * 3);
  while (info.output_scanline < info.output_height) {
    // Row y starts at y * Width * 3: row 2 of a 10-pixel-wide picture starts at byte 60.
    JSAMPROW row = picture.RGB.data() + static_cast<std::size_t>(info.output_scanline) * picture.Width * 3;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&info);
  return true;
}

// --- BMP and ICO --------------------------------------------------------------

struct PixbufSize {
  bool sane = true;
};

void CheckSize(GdkPixbufLoader*, int width, int height, gpointer data) {
  if (!SaneSize(width, height)) static_cast<PixbufSize*>(data)->sane = false;
}

std::uint32_t Le16(std::span<const unsigned char> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
std::uint32_t Le32(std::span<const unsigned char> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// gdk-pixbuf draws what it got of a file cut short and fills in the rest, so
// the length the headers announce is checked here first.
bool BitmapIsWhole(std::span<const unsigned char> b) {
  // 54 bytes are the 14-byte file header and a 40-byte info header, covering every field read
  // below.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint64_t pixels_at = Le32(b, 10);
  const std::uint32_t compression = Le32(b, 30);
  if (Le32(b, 14) < 40 || compression != 0) return Le32(b, 2) <= b.size();  // rare kinds: trust the file size
  const std::uint64_t width = static_cast<std::int32_t>(Le32(b, 18)) < 0 ? 0 : Le32(b, 18);
  const std::int32_t signed_height = static_cast<std::int32_t>(Le32(b, 22));
  const std::uint64_t height = signed_height < 0 ? -static_cast<std::int64_t>(signed_height) : signed_height;
  const std::uint64_t bits = Le16(b, 28);
  if (!SaneSize(static_cast<long>(width), static_cast<long>(height)) || bits == 0 || bits > 32) return false;
  // Rows are padded to 32-bit words: 3 pixels at 24 bits are 72 bits, rounded up to 96, so 12
  // bytes.
  const std::uint64_t stride = (width * bits + 31) / 32 * 4;
  // In 64 bits nothing overflows here: a stride is at most 4096 * 32 / 8 = 16384 bytes.
  return pixels_at + stride * height <= b.size();
}

bool IconIsWhole(std::span<const unsigned char> b) {
  if (b.size() < 6 || Le16(b, 0) != 0 || Le16(b, 2) != 1) return false;
  const std::size_t count = Le16(b, 4);
  // Each directory entry takes 16 bytes after the 6-byte header.
  if (count == 0 || 6 + 16 * count > b.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    // An entry's image size at offset 8 plus its image offset at 12 must stay within the bytes.
    if (static_cast<std::uint64_t>(Le32(b, entry + 12)) + Le32(b, entry + 8) > b.size()) return false;
  }
  return true;
}

// Decodes with the given gdk-pixbuf loader only, so bytes of another format
// never reach another format's decoder.
TPicture DecodeWithPixbuf(const char* type, std::span<const unsigned char> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<gsize>::max())) return {};
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, nullptr);
  if (loader == nullptr) return {};
  PixbufSize size;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(CheckSize), &size);
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  // Closing reports a picture whose data ended early.
  const bool complete = gdk_pixbuf_loader_close(loader, nullptr);
  TPicture picture;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  // Anything but 8-bit RGB leaves picture empty.
  if (written && complete && size.sane && pixbuf != nullptr &&
      gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 &&
      SaneSize(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf))) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    // Rows may be padded, so each starts at y * stride, not y * width * channels.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    picture.Width = width;
    picture.Height = height;
    picture.RGB.resize(static_cast<std::size_t>(width) * height * 3);
    unsigned char* out = picture.RGB.data();
    for (int y = 0; y < height; ++y) {
      const guchar* in = pixels + static_cast<std::size_t>(y) * stride;
      for (int x = 0; x < width; ++x, in += channels, out += 3) std::memcpy(out, in, 3);  // alpha dropped
    }
  }
  // The pixbuf belongs to the loader, so this frees both after the copy.
  g_object_unref(loader);
  return picture;
}

}  // namespace

TPicture DecodeJpeg(std::span<const unsigned char> bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return {};
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpBack;
  errors.manager.emit_message = OnJpegMessage;
  errors.manager.output_message = SilentOutput;
  TPicture picture;
  const bool decoded = DecodeJpegInto(info, errors, bytes, picture);
  // Runs after success and after a longjmp alike.
  jpeg_destroy_decompress(&info);
  if (!decoded) return {};
  return picture;
}

TPicture DecodeBitmap(std::span<const unsigned char> bytes) {
  if (!BitmapIsWhole(bytes)) return {};
  return DecodeWithPixbuf("bmp", bytes);
}

TPicture DecodeIcon(std::span<const unsigned char> bytes) {
  if (!IconIsWhole(bytes)) return {};
  return DecodeWithPixbuf("ico", bytes);
}

}  // namespace divozar
