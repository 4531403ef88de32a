/*
 * Checks the program's embedded pictures and their decoders. Pictures are read either through
 * LoadPicture, which gives a TPicture with Width, Height and row-major RGB bytes, or as raw bytes
 * through PictureBytes so their headers can be inspected. Small helpers copy the bytes, read one
 * pixel, compare colours and read little-endian words. The tests use them to check sizes, file
 * formats and sampled colours, and to check that each decoder answers damaged or mistyped bytes
 * with an empty picture and no output on stderr.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/standins/picture_decoders.h"
#include "ui/embedded_pictures.h"
#include "ui/pictures.h"

namespace divozar {
namespace {

using Bytes = std::vector<unsigned char>;
using Decoder = TPicture (*)(std::span<const unsigned char>);

Bytes BytesOf(PictureResource id) {
  const auto span = PictureBytes(id);
  return Bytes(span.begin(), span.end());
}

std::array<int, 3> Pixel(const TPicture& picture, int x, int y) {
  // RGB holds rows top to bottom, 3 bytes per pixel with no row padding, so pixel (2, 1) of a 17
  // px wide tile starts at (1 * 17 + 2) * 3 = 57. Widening y to size_t keeps the product out of
  // int arithmetic. Nothing checks the bounds, so callers must stay inside Width and Height.
  const unsigned char* p = picture.RGB.data() + (static_cast<std::size_t>(y) * picture.Width + x) * 3;
  return {p[0], p[1], p[2]};
}

// A colour within `tolerance` on each channel (the JPEG is lossy).
::testing::AssertionResult Near(const std::array<int, 3>& seen, const std::array<int, 3>& wanted, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(seen[i] - wanted[i]) > tolerance)
      return ::testing::AssertionFailure() << "colour " << seen[0] << "," << seen[1] << "," << seen[2] << " is not "
                                           << wanted[0] << "," << wanted[1] << "," << wanted[2];
  }
  return ::testing::AssertionSuccess();
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  // Lowest byte first. The top byte is widened to uint32 before its shift because a byte promoted
  // to int and shifted by 24 could reach the sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(Pictures, EveryPictureIsInTheProgramAndDecodesToItsSize) {
  struct Case {
    PictureResource id;
    int width, height;
  };
  const Case cases[] = {
      {PictureResource::Background, 298, 65}, {PictureResource::Logo, 78, 62},
      {PictureResource::CloseButton, 17, 18}, {PictureResource::ContactButton, 17, 18},
      {PictureResource::HomeButton, 17, 18},  {PictureResource::InfoButton, 17, 18},
      {PictureResource::FaqButton, 17, 18},   {PictureResource::ToggleButton, 17, 18},
      {PictureResource::Icon, 32, 32},        {PictureResource::InfoBackground, 300, 200},
  };
  for (const Case& c : cases) {
    const TPicture picture = LoadPicture(c.id);
    EXPECT_FALSE(picture.Empty()) << static_cast<int>(c.id);
    EXPECT_EQ(picture.Width, c.width) << static_cast<int>(c.id);
    EXPECT_EQ(picture.Height, c.height) << static_cast<int>(c.id);
  }
}

TEST(Pictures, FilesAreOfTheirDescribedFormats) {
  // The background: JFIF, baseline (SOF0, no progressive SOF2).
  const Bytes jpeg = BytesOf(PictureResource::Background);
  // The header checks index up to byte 10, so a shorter file stops the test rather than reading
  // past its end.
  ASSERT_GT(jpeg.size(), 20u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  // Bytes 6 to 10 are the identifier of the APP0 segment that follows the FF D8 start marker.
  EXPECT_EQ(std::string(jpeg.begin() + 6, jpeg.begin() + 11), std::string("JFIF\0", 5));
  bool baseline = false, progressive = false;
  // Scans every FF byte pair instead of walking the segment lengths, so a frame marker found
  // anywhere counts.
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] != 0xFF) continue;
    baseline |= jpeg[i + 1] == 0xC0;
    progressive |= jpeg[i + 1] == 0xC2;
  }
  EXPECT_TRUE(baseline);
  EXPECT_FALSE(progressive);

  // Bitmaps of 24 bits per pixel, uncompressed.
  for (PictureResource id : {PictureResource::Logo, PictureResource::CloseButton, PictureResource::ContactButton,
                             PictureResource::HomeButton, PictureResource::InfoButton, PictureResource::FaqButton,
                             PictureResource::ToggleButton, PictureResource::InfoBackground}) {
    const Bytes bmp = BytesOf(id);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Offset 28 of a bitmap file is the bits-per-pixel word of the info header, and offset 30 is
    // the compression field, where 0 means plain uncompressed RGB.
    EXPECT_EQ(bmp[28] | (bmp[29] << 8), 24) << static_cast<int>(id);
    EXPECT_EQ(Le32(bmp, 30), 0u) << static_cast<int>(id);
  }

  // The icon: one image of 32 x 32 in 256 colours.
  const Bytes ico = BytesOf(PictureResource::Icon);
  // The 6-byte icon header and one 16-byte directory entry come before the image's 40-byte info
  // header, which is why the bit count is read at 22 + 14.
  ASSERT_GT(ico.size(), 22u + 40u);
  EXPECT_EQ(ico[2] | (ico[3] << 8), 1);  // type icon
  EXPECT_EQ(ico[4] | (ico[5] << 8), 1);  // one image
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(ico[22 + 14] | (ico[22 + 15] << 8), 8);  // bits per pixel of the image
}

// Samples fixed pixels of each decoded picture against the colours its drawing should have. Exact
// matches with tolerance 0 are asked only of the lossless bitmaps and the icon, and the JPEG gets
// margins.
TEST(Pictures, DrawnAsDescribed) {
  const std::array<int, 3> ground = {0xD6, 0xD3, 0xD6};
  const TPicture logo = LoadPicture(PictureResource::Logo);
  const TPicture tile = LoadPicture(PictureResource::CloseButton);
  const TPicture background = LoadPicture(PictureResource::Background);
  const TPicture info = LoadPicture(PictureResource::InfoBackground);
  const TPicture icon = LoadPicture(PictureResource::Icon);
  ASSERT_FALSE(logo.Empty() || tile.Empty() || background.Empty() || info.Empty() || icon.Empty());

  // The logo's ground is the grey of the buttons' outer margin.
  EXPECT_TRUE(Near(Pixel(logo, 0, 0), ground, 0));
  EXPECT_TRUE(Near(Pixel(logo, 77, 0), ground, 0));
  // The bar's labels start at x 63 of the logo: the mark keeps left of them,
  // and there is a mark (not a blank picture).
  int ground_pixels = 0;
  for (int y = 0; y < logo.Height; ++y) {
    for (int x = 0; x < logo.Width; ++x) {
      // The comparison is exact because the bitmap is lossless. Every column from x 63 on must be
      // ground, while the counter feeds the check below that the mark is not blank.
      const bool is_ground = Pixel(logo, x, y) == ground;
      ground_pixels += is_ground ? 1 : 0;
      if (x >= 63) {
        EXPECT_TRUE(is_ground) << "logo pixel " << x << "," << y << " lies under the labels";
      }
    }
  }
  // At least 1000 of the 78 * 62 = 4836 pixels must differ from the ground.
  EXPECT_GT(logo.Width * logo.Height - ground_pixels, 1000);
  EXPECT_TRUE(Near(Pixel(tile, 0, 9), ground, 0));           // margin at the left
  EXPECT_TRUE(Near(Pixel(tile, 8, 0), ground, 0));           // and at the top
  EXPECT_TRUE(Near(Pixel(tile, 2, 2), {255, 255, 255}, 0));  // the white face
  const auto shadow = Pixel(tile, 16, 9);
  const auto frame = Pixel(tile, 1, 9);
  EXPECT_LT(shadow[0], frame[0]);  // the shadow is darker than the frame
  EXPECT_LT(frame[0], ground[0]);
  EXPECT_TRUE(Near(Pixel(tile, 4, 4), {0xE8, 0x46, 0x1E}, 0));  // orange-red square

  // Light grey field, darker rim of the arc, lighter grey beyond it.
  const auto field = Pixel(background, 60, 32);
  const auto beyond = Pixel(background, 296, 32);
  const auto rim = Pixel(background, 150 + 119, 32);
  // The background is a lossy JPEG, so the field is allowed 4 per channel, and the rim only has to
  // be more than 30 darker than the field.
  EXPECT_TRUE(Near(field, ground, 4));
  EXPECT_GT(beyond[0], field[0]);
  EXPECT_LT(rim[0], field[0] - 30);

  // Frame, band and its shading, white below.
  EXPECT_TRUE(Near(Pixel(info, 0, 100), {0x40, 0x40, 0x40}, 0));
  EXPECT_TRUE(Near(Pixel(info, 299, 199), {0x40, 0x40, 0x40}, 0));
  EXPECT_TRUE(Near(Pixel(info, 200, 30), {0xCF, 0xCF, 0xCF}, 0));
  // Rows 63 and 64 must both be darker than the band's grey sampled at row 30.
  EXPECT_LT(Pixel(info, 200, 63)[0], 0xCF);
  EXPECT_LT(Pixel(info, 200, 64)[0], 0xCF);
  EXPECT_TRUE(Near(Pixel(info, 200, 150), {255, 255, 255}, 0));

  EXPECT_TRUE(Near(Pixel(icon, 0, 0), ground, 0));  // small logo on light grey
}

Bytes Truncated(Bytes bytes, std::size_t keep) {
  bytes.resize(std::min(keep, bytes.size()));
  return bytes;
}

TEST(PictureDecoders, DecodeWhatTheyAreMeantFor) {
  EXPECT_FALSE(DecodeJpeg(PictureBytes(PictureResource::Background)).Empty());
  EXPECT_FALSE(DecodeBitmap(PictureBytes(PictureResource::Logo)).Empty());
  EXPECT_FALSE(DecodeIcon(PictureBytes(PictureResource::Icon)).Empty());
}

TEST(PictureDecoders, BrokenBytesGiveAnEmptyPicture) {
  const Bytes jpeg = BytesOf(PictureResource::Background);
  const Bytes bmp = BytesOf(PictureResource::Logo);
  const Bytes ico = BytesOf(PictureResource::Icon);
  const Bytes garbage = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', 0, 0xFF};

  // A bitmap that claims to be wider than any screen.
  Bytes huge = bmp;
  // Offsets 18 to 21 hold the bitmap's width as a little-endian 32-bit field. Only the width is
  // changed; the height and the pixel bytes stay as they were.
  huge[18] = 0x00, huge[19] = 0x00, huge[20] = 0x10, huge[21] = 0x00;  // 1 048 576 px wide

  // A JPEG whose frame header claims 65535 x 65535 pixels.
  Bytes huge_jpeg = jpeg;
  // An SOF0 segment is FF C0, a two-byte length and a precision byte, followed by a two-byte
  // height and a two-byte width, so bytes i + 5 to i + 8 cover both dimensions. The loop bound
  // keeps i + 8 in range, and the ASSERT below proves a frame header was found.
  for (std::size_t i = 2; i + 8 < huge_jpeg.size(); ++i) {
    if (huge_jpeg[i] == 0xFF && huge_jpeg[i + 1] == 0xC0) {
      for (std::size_t k = i + 5; k < i + 9; ++k) huge_jpeg[k] = 0xFF;
      break;
    }
  }
  ASSERT_NE(huge_jpeg, jpeg);

  struct Case {
    const char* what;
    Decoder decode;
    Bytes bytes;
  };
  // Each case pairs a decoder with bytes that are empty, garbage, cut short, oversized or of
  // another format. Cutting 3 * 78 bytes drops exactly one row of the 78 px wide logo at 3 bytes
  // per pixel.
  const std::vector<Case> cases = {
      {"empty jpeg", DecodeJpeg, {}},
      {"garbage jpeg", DecodeJpeg, garbage},
      {"jpeg cut after its header", DecodeJpeg, Truncated(jpeg, 200)},
      {"jpeg without its last half", DecodeJpeg, Truncated(jpeg, jpeg.size() / 2)},
      {"jpeg without its end marker", DecodeJpeg, Truncated(jpeg, jpeg.size() - 2)},
      {"jpeg of a huge size", DecodeJpeg, huge_jpeg},
      {"bitmap given as jpeg", DecodeJpeg, bmp},
      {"empty bitmap", DecodeBitmap, {}},
      {"garbage bitmap", DecodeBitmap, garbage},
      {"bitmap cut in its header", DecodeBitmap, Truncated(bmp, 30)},
      {"bitmap without its last rows", DecodeBitmap, Truncated(bmp, bmp.size() - 3 * 78)},
      {"bitmap of a huge size", DecodeBitmap, huge},
      {"jpeg given as bitmap", DecodeBitmap, jpeg},
      {"icon given as bitmap", DecodeBitmap, ico},
      {"empty icon", DecodeIcon, {}},
      {"garbage icon", DecodeIcon, garbage},
      {"icon cut in its palette", DecodeIcon, Truncated(ico, 200)},
      {"icon without its mask", DecodeIcon, Truncated(ico, ico.size() - 64)},
      {"bitmap given as icon", DecodeIcon, bmp},
  };
  for (const Case& c : cases) {
    // Nothing is said about a broken picture: the control just stays empty.
    ::testing::internal::CaptureStderr();
    const TPicture picture = c.decode(c.bytes);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_TRUE(picture.Empty()) << c.what;
    EXPECT_TRUE(picture.RGB.empty()) << c.what;
  }
}

// An unknown file name yields an empty result instead of an error.
TEST(Pictures, AMissingFileIsEmpty) { EXPECT_TRUE(EmbeddedPictureFile("no-such-picture.bmp").empty()); }

}  // namespace
}  // namespace divozar
