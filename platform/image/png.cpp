// PNG through libpng: every colour type and depth is read as 8-bit RGB (palette expanded,
// grey widened, 16 bits rounded to 8, alpha dropped); writing is 8-bit RGB, colour type 2.
// libpng's errors jump out with longjmp, so the functions around setjmp hold no C++ objects
// that need destruction.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

// Shared by the callbacks, which libpng hands it back to as both error and I/O pointer. It lives
// in the caller of the setjmp function, so the message and ranOut survive the jump. The message is
// a fixed array, so reporting an error allocates nothing.
struct PngContext {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  std::vector<uint8_t>* out = nullptr;
  char message[200] = {};
  bool ranOut = false;
};

// Must not return: libpng does not expect control back after an error. The jump lands at the
// setjmp of the running DecodePng or EncodePng.
void OnPngError(png_structp png, png_const_charp text) {
  auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
  std::snprintf(ctx->message, sizeof ctx->message, "%s", text ? text : "PNG error");
  png_longjmp(png, 1);
}

// Replaces libpng's default, which prints to stderr; returning lets the work go on.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep dst, size_t length) {
  auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
  // pos never exceeds size, so the subtraction cannot wrap. ranOut is set first because png_error
  // does not come back; ImgReadPng uses it to tell truncated data from corrupt data.
  if (length > ctx->size - ctx->pos) {
    ctx->ranOut = true;
    png_error(png, "PNG data ends early");
  }
  std::memcpy(dst, ctx->data + ctx->pos, length);
  ctx->pos += length;
}

void WriteToMemory(png_structp png, png_bytep src, size_t length) {
  auto* ctx = static_cast<PngContext*>(png_get_io_ptr(png));
  try {
    ctx->out->insert(ctx->out->end(), src, src + length);
  } catch (const std::bad_alloc&) {
    png_error(png, "no memory for the PNG data");
  }
}

// The vector has nothing to flush, but a null function would make libpng use its default, which
// treats the I/O pointer as a FILE*.
void FlushNothing(png_structp) {}

// 0 success, 1 libpng error (message in ctx), 2 refused by our checks (status set).
int DecodePng(PngContext* ctx, RgbImage* out, ImgStatus* status, png_bytep* rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, ctx, OnPngError, OnPngWarning);
  if (!png) return 1;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return 1;
  }
  // Any later libpng error returns here a second time with a nonzero value. png and info were set
  // before this point and are not changed until they are destroyed, so they still hold good values
  // for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
  }
  png_set_read_fn(png, ctx, ReadFromMemory);
  // Makes libpng reject larger pictures while reading the header, which also keeps height within
  // the rows array that ImgReadPng sized beforehand.
  png_set_user_limits(png, kImgMaxDimension, kImgMaxDimension);
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
  if (!CheckSize(width, height, status)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 2;
  }
  // The conversions have to be requested before png_read_update_info, which applies them to the
  // row size checked below. Expanding can turn transparency into an alpha channel, which the strip
  // then removes.
  png_set_expand(png);
  png_set_scale_16(png);  // 16-bit samples rounded to the nearest 8-bit level
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Rows are decoded straight into the image, so libpng must produce exactly 3 bytes per pixel.
  if (png_get_rowbytes(png, info) != size_t(width) * 3) {
    png_destroy_read_struct(&png, &info, nullptr);
    Fail(status, ImgError::Unsupported, "PNG layout not convertible to RGB");
    return 2;
  }
  if (!ImgAllocate(out, width, height, status)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 2;
  }
  // An interlaced picture is filled in over several passes, so all row pointers must be ready at
  // once.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = out->row(int(y));
  png_read_image(png, rows);
  // Reads on through the closing chunk, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return 0;
}

int EncodePng(PngContext* ctx, const RgbImage& image, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, ctx, OnPngError, OnPngWarning);
  if (!png) return 1;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return 1;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 1;
  }
  png_set_write_fn(png, ctx, WriteToMemory, FlushNothing);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The cast only satisfies libpng's signature; it copies each row before filtering it.
  for (int y = 0; y < image.height; ++y) rows[y] = const_cast<uint8_t*>(image.row(y));
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}

}  // namespace

bool ImgReadPng(const ImgSource& src, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  if (src.size() < 8 || png_sig_cmp(src.data(), 0, 8) != 0)
    return Fail(status, src.size() < 8 ? ImgError::Truncated : ImgError::Corrupt, "not a PNG file");
  PngContext ctx;
  ctx.data = src.data();
  ctx.size = src.size();
  // Allocated here because a jump out of DecodePng would skip the vector's destructor. The height
  // is not known yet, hence the largest allowed count.
  std::vector<png_bytep> rows(static_cast<size_t>(kImgMaxDimension));
  int result = DecodePng(&ctx, out, status, rows.data());
  if (result == 0) return Succeed(status);
  // The status already holds the precise reason, so it is not overwritten.
  if (result == 2) {
    *out = RgbImage();
    return false;
  }
  return FailImage(out, status, ctx.ranOut ? ImgError::Truncated : ImgError::Corrupt,
                   ctx.message[0] ? ctx.message : "PNG could not be decoded");
}

bool ImgEncodePng(const RgbImage& image, std::vector<uint8_t>* out, ImgStatus* status) {
  if (!CheckWritable(image, out, status)) return false;
  PngContext ctx;
  ctx.out = out;
  std::vector<png_bytep> rows(size_t(image.height));
  if (EncodePng(&ctx, image, rows.data()) != 0) {
    // Drops whatever part of the file was appended before the error.
    out->clear();
    return Fail(status, ImgError::WriteFailed, "PNG: %s", ctx.message);
  }
  return Succeed(status);
}
