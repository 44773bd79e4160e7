// JPEG through libjpeg: reading colour, greyscale and CMYK/YCCK files; writing RGB at a
// chosen quality. libjpeg reports errors by calling back; we jump out of the library with
// longjmp, so the functions that call it hold no C++ objects that need destruction.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/image/image.h"
#include "platform/image/image_internal.h"

using namespace imgdetail;

namespace {

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

// Progressive files may hold any number of scans; a hostile one with thousands of tiny scans
// would keep the decoder busy for minutes. Real files have a dozen or so.
constexpr int kMaxJpegScans = 300;
// libjpeg's whole-image buffers (progressive and multi-scan files) stay below this.
constexpr long kMaxJpegWorkMemory = 256L << 20;

void OnJpegProgress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxJpegScans) {
    JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "JPEG with more than %d scans", kMaxJpegScans);
    longjmp(err->jump, 1);
  }
}

void OnJpegError(j_common_ptr cinfo) {
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  longjmp(err->jump, 1);
}

// Warnings are silent, except that running out of data is a failure: libjpeg would pad the
// picture with grey and report success.
void OnJpegMessage(j_common_ptr cinfo, int level) {
  JpegError* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

void InstallErrors(jpeg_error_mgr* mgr, JpegError* err) {
  jpeg_std_error(mgr);
  mgr->error_exit = OnJpegError;
  mgr->emit_message = OnJpegMessage;
  err->message[0] = 0;
  err->truncated = false;
}

// Returns 0 on success, 1 after a library error, 2 when the size is refused (status set),
// 3 when the data ran out.
int DecodeJpeg(const ImgSource& src, RgbImage* out, ImgStatus* status, JpegError* err,
               uint8_t** rowBuffer) {
  jpeg_decompress_struct cinfo;
  cinfo.err = &err->mgr;
  InstallErrors(&err->mgr, err);
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&cinfo);
    return 1;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxJpegWorkMemory;
  jpeg_progress_mgr progress = {};
  progress.progress_monitor = OnJpegProgress;
  cinfo.progress = &progress;
  jpeg_mem_src(&cinfo, src.data(), static_cast<unsigned long>(src.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (err->truncated) {
    jpeg_destroy_decompress(&cinfo);
    return 3;
  }
  bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  cinfo.out_color_space = cmyk ? JCS_CMYK : grey ? JCS_GRAYSCALE : JCS_RGB;
  if (!CheckSize(cinfo.image_width, cinfo.image_height, status)) {
    jpeg_destroy_decompress(&cinfo);
    return 2;
  }
  jpeg_start_decompress(&cinfo);
  int comps = cinfo.output_components;
  if (!ImgAllocate(out, cinfo.output_width, cinfo.output_height, status)) {
    jpeg_destroy_decompress(&cinfo);
    return 2;
  }
  *rowBuffer = static_cast<uint8_t*>(std::malloc(size_t(out->width) * comps));
  if (!*rowBuffer) {
    jpeg_destroy_decompress(&cinfo);
    Fail(status, ImgError::OutOfMemory, "no memory for a JPEG row");
    return 2;
  }
  bool inverted = cmyk && cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height && !err->truncated) {
    JSAMPROW row = *rowBuffer;
    uint8_t* dst = out->row(int(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
    const uint8_t* s = *rowBuffer;
    for (int x = 0; x < out->width; ++x, dst += 3, s += comps) {
      if (comps == 1) {
        dst[0] = dst[1] = dst[2] = s[0];
      } else if (comps == 4) {
        // Adobe writes CMYK inverted (255 = no ink); otherwise 255 = full ink.
        unsigned c = s[0], m = s[1], y = s[2], k = s[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        dst[0] = uint8_t((c * k + 127) / 255), dst[1] = uint8_t((m * k + 127) / 255),
        dst[2] = uint8_t((y * k + 127) / 255);
      } else {
        dst[0] = s[0], dst[1] = s[1], dst[2] = s[2];
      }
    }
  }
  if (err->truncated) {
    jpeg_destroy_decompress(&cinfo);
    return 3;
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return err->truncated ? 3 : 0;
}

int EncodeJpeg(const RgbImage& image, int quality, unsigned char** buffer, unsigned long* size,
               JpegError* err) {
  jpeg_compress_struct cinfo;
  cinfo.err = &err->mgr;
  InstallErrors(&err->mgr, err);
  if (setjmp(err->jump)) {
    jpeg_destroy_compress(&cinfo);
    return 1;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buffer, size);
  cinfo.image_width = JDIMENSION(image.width);
  cinfo.image_height = JDIMENSION(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (quality >= 90) {
    // Full-resolution colour at high quality: halving the chroma would blur sharp colour edges.
    for (int c = 0; c < cinfo.num_components; ++c)
      cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(image.row(int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return 0;
}

}  // namespace

bool ImgReadJpeg(const ImgSource& src, RgbImage* out, ImgStatus* status) {
  if (!out) return Fail(status, ImgError::BadArgument, "no output image");
  *out = RgbImage();
  if (src.size() < 3 || src.data()[0] != 0xFF || src.data()[1] != 0xD8)
    return Fail(status, src.size() < 3 ? ImgError::Truncated : ImgError::Corrupt, "not a JPEG file");
  JpegError err;
  uint8_t* rowBuffer = nullptr;
  int result = DecodeJpeg(src, out, status, &err, &rowBuffer);
  std::free(rowBuffer);
  switch (result) {
    case 0: return Succeed(status);
    case 1: return FailImage(out, status, ImgError::Corrupt, err.message);
    case 2: *out = RgbImage(); return false;
    default: return FailImage(out, status, ImgError::Truncated, "JPEG data ends early");
  }
}

bool ImgEncodeJpeg(const RgbImage& image, int quality, std::vector<uint8_t>* out,
                   ImgStatus* status) {
  if (!CheckWritable(image, out, status)) return false;
  if (quality < 1 || quality > 100)
    return Fail(status, ImgError::BadArgument, "JPEG quality %d", quality);
  JpegError err;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  int result = EncodeJpeg(image, quality, &buffer, &length, &err);
  if (result == 0 && buffer) out->assign(buffer, buffer + length);
  std::free(buffer);
  if (result != 0) return Fail(status, ImgError::WriteFailed, "JPEG: %s", err.message);
  return Succeed(status);
}
