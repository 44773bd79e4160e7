/*
 * Exports the 3D view as an AVI video, one captured frame at a time, and offers the choice of
 * compressor for it. BeginVideoExport asks for the target and opens a writer on a temporary file,
 * WriteVideoFrame adds a frame per call, and EndVideoExport finishes the file and moves it over
 * the target. The three share VideoExport and the one Writer, so only one export runs at a time
 * and the calls must come in that order. Failures while frames are written are noted in
 * VideoExport and told to the user at the end. CompactVideoFile stands apart and rewrites the
 * layout of an AVI file already on disk.
 */
#include "apps/animator/files/video_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "apps/animator/files/frame_requests.h"
#include "apps/animator/files/exchange_client.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/image/avi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/cursors.h"
#include "services/file_dialogs.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "shell/readout_strip.h"
#include "window3d/frame_capture.h"

// A quality of zero or less stands for no choice, and BeginVideoExport then uses
// kDefaultJpegQuality.
VideoCompressor Compressor;
VideoExportState VideoExport;
char VideoTargetFile[512] = "";

namespace {

constexpr int kCompressorDialog = 2013;
constexpr int kMotionJpegRadio = 101, kFullFramesRadio = 102, kQualityField = 103;
constexpr int kDefaultJpegQuality = 75;

// Held from a successful BeginVideoExport until EndVideoExport, which resets it on every way out.
std::unique_ptr<AviWriter> Writer;

void Tell(const char* text) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText(ProgramTitle), MB_OK | MB_TASKMODAL);
}

// Takes a grabbed image's two separate allocations; either may be null, as free ignores null.
void FreeDib(BYTE* pixels, BITMAPINFOHEADER* header) {
  std::free(pixels);
  std::free(header);
}

// The name is derived from motionJpeg, so this has to run after each change of that flag.
void ShowCompressorName() {
  std::snprintf(Compressor.name, sizeof Compressor.name, "%s",
                LookupUiText(Compressor.motionJpeg ? "Motion JPEG" : "Full Frames (Uncompressed)"));
}

// Moves the finished temporary file over the target: a rename where both lie on one disk, else
// a copy beside the target renamed over it, so that the target is never half written.
bool MoveOverTarget(const std::string& from, const std::string& to, std::string* why) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (!error) return true;
  const std::string beside = to + ".part";
  // The rename above fails across disks. The copy may take long or stop midway, so it goes to the
  // ".part" name, and the target is replaced only by the second rename, within its own folder.
  std::filesystem::copy_file(from, beside, std::filesystem::copy_options::overwrite_existing, error);
  if (!error) std::filesystem::rename(beside, to, error);
  if (error) {
    std::filesystem::remove(beside);
    *why = error.message();
    return false;
  }
  std::filesystem::remove(from);
  return true;
}

INT_PTR CALLBACK CompressorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CheckRadioButton(dialog, kMotionJpegRadio, kFullFramesRadio,
                       Compressor.motionJpeg ? kMotionJpegRadio : kFullFramesRadio);
      char text[16] = "";
      if (Compressor.quality > 0) std::snprintf(text, sizeof text, "%d", Compressor.quality);
      SetDlgItemText(dialog, kQualityField, text);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[16] = "";
        GetDlgItemText(dialog, kQualityField, text, sizeof text);
        char* end = nullptr;
        const long quality = std::strtol(text, &end, 10);
        // Rejects text without a number, text with anything after the number ("85x" leaves end at
        // the x) and values outside 1..100. Returning without EndDialog keeps the dialog open for
        // another try, with Compressor still unchanged.
        if (text[0] && (end == text || *end || quality < 1 || quality > 100)) {
          MessageBeep(0);  // a quality is 1..100, or empty for the compressor's own
          return TRUE;
        }
        Compressor.motionJpeg = IsDlgButtonChecked(dialog, kMotionJpegRadio) == BST_CHECKED;
        Compressor.quality = text[0] ? static_cast<int32_t>(quality) : -1;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

// The path is worked out anew from the settings on each call. BeginVideoExport and EndVideoExport
// both call it, so the temp folder must stay the same while an export is open, or the finished
// file would be sought in the wrong place.
std::string VideoTemporaryFile() {
  // A block that names no folder leaves the animator's own.
  const std::string folder = AnimatorSettings.tempFolder[0] ? std::string(AnimatorSettings.tempFolder)
                                                             : TheProgram().folder + "\\plugins\\Davurezi";
  return folder + "\\tmpAvi.avi";
}

void PrepareVideoSaveDialog(HWND owner) {
  PrepareFileDialog(owner, "AVI Files (*.avi)", "avi", false);
  // The dialog record points at the global buffer itself, so the name chosen stays there for
  // EndVideoExport and is offered again at the next export.
  FileDialogRecord.lpstrFile = VideoTargetFile;
  FileDialogRecord.nMaxFile = sizeof VideoTargetFile;
  FileDialogRecord.lpstrTitle = LookupUiText("Export Animation Video");
  FileDialogRecord.Flags = 0;
}

// On success the caller owns both the pixels and the header and frees them with FreeDib. The
// caller passes a header pointer set to null, since the failure path frees whatever it holds.
BYTE* GrabVideoFrameImage(BITMAPINFOHEADER** header) {
  BYTE* pixels = CaptureFrameToDib(header);
  if (!pixels || !*header) {
    Tell("A memory error occurred while attempting to grab a frame of the 3D Vivascope image for the video.  Please "
         "make sure enough memory is available to export the video.");
    FreeDib(pixels, *header);
    *header = nullptr;
    return nullptr;
  }
  return pixels;
}

bool BeginVideoExport() {
  HWND frame = TheProgram().frame;
  if (!frame || !View3DWindow || !ViewFrameWindow || !IsWindowVisible(ViewFrameWindow)) return false;
  VideoExport.framesWritten = 0;
  VideoExport.interrupted = VideoExport.failed = VideoExport.successful = false;
  VideoExport.failure.clear();
  VideoExport.outcome.clear();
  VideoExport.cursorStep = 0;
  const std::string temporary = VideoTemporaryFile();
  if (!VideoTargetFile[0]) std::snprintf(VideoTargetFile, sizeof VideoTargetFile, "%s", "*.AVI");
  char title[kFileDialogBufferSize] = "";
  PrepareVideoSaveDialog(frame);
  if (!ShowSaveFileDialog(frame, VideoTargetFile, title)) return false;
  // Done only once the user has accepted a target, so the partial video of an interrupted export
  // survives a cancelled dialog.
  DeleteFile(temporary.c_str());
  // A trial grab that is never written: it supplies the width and height the AVI is created with,
  // which every later frame must match.
  BITMAPINFOHEADER* header = nullptr;
  BYTE* pixels = GrabVideoFrameImage(&header);
  if (!pixels) return false;
  AviFormat format;
  format.width = header->biWidth;
  format.height = header->biHeight;
  format.framesPerSecond = AnimatorSettings.framesPerSecond;
  format.codec = Compressor.motionJpeg ? AviCodec::MotionJpeg : AviCodec::Dib;
  format.jpegQuality = Compressor.quality > 0 ? Compressor.quality : kDefaultJpegQuality;
  FreeDib(pixels, header);
  ImgStatus status;
  Writer = AviWriter::Create(casarix::ResolvePathForWriting(temporary), format, &status);
  if (!Writer) {
    if (status.code == ImgError::OutOfMemory)
      Tell("A memory error occurred while attempting to open the AVI file.  Please make sure enough memory is available "
           "to open the AVI file.");
    else if (status.code == ImgError::OpenFailed || status.code == ImgError::WriteFailed)
      Tell("The file couldn't be read, indicating a corrupt file, unrecognized format, or this file is in use. Please "
           "make sure this file is not being used by another program.");
    else
      Tell("The avi file couldn't be read, indicating a corrupt file or an unrecognized format.");
    // With open still false this only resets the writer and reports no outcome.
    EndVideoExport();
    return false;
  }
  VideoExport.open = true;
  return true;
}

void WriteVideoFrame() {
  // After a failed write the remaining calls do nothing, so the first failure's text is the one
  // reported.
  if (!ActiveDesign || !VideoExport.open || !Writer || VideoExport.failed) return;
  ++VideoExport.framesWritten;
  BITMAPINFOHEADER* header = nullptr;
  if (BYTE* pixels = GrabVideoFrameImage(&header)) {
    ImgStatus status;
    // The format is fixed when the file is created, so a frame of another size, as after the view
    // is resized, ends the export as failed instead of being written.
    const bool sameSize = header->biWidth == Writer->format().width && header->biHeight == Writer->format().height;
    if (!sameSize || !Writer->WriteDibFrame(pixels, header->biSizeImage, &status)) {
      VideoExport.failed = true;
      VideoExport.failure = sameSize ? status.message : "the 3D view changed its size during the export";
    }
    FreeDib(pixels, header);
  }
  char text[256];
  std::snprintf(text, sizeof text, "%d%s%d%s%s", VideoExport.framesWritten, LookupUiText(" of "),
                VideoExport.totalFrames, LookupUiText(" Frames Exported"), LookupUiText(" (Press ESC to Cancel)"));
  ShowReadoutStripText(text);
  char cursor[16];
  // cursorStep runs 0..9, so the names count down from EXPORTAVI10 to EXPORTAVI1 and then start
  // over.
  std::snprintf(cursor, sizeof cursor, "EXPORTAVI%d", 10 - VideoExport.cursorStep);
  SetProgramCursor(cursor);
  VideoExport.cursorStep = (VideoExport.cursorStep + 1) % 10;
}

void EndVideoExport() {
  const bool wasOpen = VideoExport.open;
  // Cleared before any message box is shown, so a second call finds the export closed and returns
  // early.
  VideoExport.open = false;
  if (!wasOpen) {
    Writer.reset();
    return;
  }
  // An interrupted export is finished too, which completes the partial file that the user is
  // pointed to; only a failed one is left unfinished.
  if (!VideoExport.failed) {
    ImgStatus status;
    if (!Writer || !Writer->Finish(&status)) {
      VideoExport.failed = true;
      VideoExport.failure = status.message;
    }
  }
  Writer.reset();
  const std::string temporary = VideoTemporaryFile();
  std::string why;
  if (!VideoExport.failed && !VideoExport.interrupted &&
      !MoveOverTarget(casarix::ResolvePathForWriting(temporary), casarix::ResolvePathForWriting(VideoTargetFile), &why)) {
    VideoExport.failed = true;
    VideoExport.failure = why;
  }
  if (VideoExport.failed) {
    VideoExport.outcome = LookupUiText("Export Failed");
    ShowReadoutStripText(VideoExport.outcome.c_str());
    std::string text = std::string(LookupUiText("Export Failed")) + ": " + VideoExport.failure + ".\n" +
                       LookupUiText("The earlier video under this name is unchanged.");
    MessageBox(nullptr, text.c_str(), LookupUiText(ProgramTitle), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  } else if (VideoExport.interrupted) {
    // Where the partial video is, as the user's system writes the path.
    VideoExport.outcome = std::string(LookupUiText("Export Interrupted")) + " - " +
                          LookupUiText("the frames so far are in ") + casarix::ResolvePath(temporary);
    ShowReadoutStripText(VideoExport.outcome.c_str());
  } else {
    VideoExport.outcome = LookupUiText("Export Successful");
    ShowReadoutStripText(VideoExport.outcome.c_str());
  }
  VideoExport.successful = !VideoExport.failed && !VideoExport.interrupted;
}

void SelectDefaultCompressor() {
  Compressor = VideoCompressor{};
  ShowCompressorName();
  RefreshExportPanel();
}

void ChooseVideoCompressor() {
  HWND owner = TheProgram().frame;
  if (DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kCompressorDialog), owner, CompressorDialogProc, 0) !=
      IDOK)
    return;
  ShowCompressorName();
  RefreshExportPanel();
}

// Moves the header of the frame list forward over the zero bytes that follow it and gives that
// space to the empty chunk before it. The file keeps its length and the frames stay where they
// are. All checks come before the first change, and any mismatch returns false with the file
// untouched.
bool CompactVideoFile(const char* file) {
  if (!file || !*file) return false;
  const std::string path = casarix::ResolvePath(file);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;  // only files that exist
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const size_t n = b.size();
  const auto word = [&](size_t at) -> uint32_t {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  };
  const auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  if (n < 40) return false;
  // Sizes are held in 64 bits so that a huge size field cannot wrap the sums and slip past the
  // bounds checks.
  const uint64_t h = word(16);
  if (40 + h > n || word(24 + h) != 0) return false;  // no empty chunk after the header list: nothing to move
  const uint64_t movi = 28 + h;
  const uint32_t listId = word(movi), m = word(movi + 4), listType = word(movi + 8);
  uint64_t at = movi + 12;
  while (at + 4 <= n && word(at) == 0) at += 4;
  // The length of the zero run, a multiple of 4. The new 12-byte list header takes its last 12
  // bytes and so ends right at the first non-zero word.
  const uint64_t z = at - (movi + 12);
  // The moved list header must not overlap the bytes zeroed in its old place, and the list, the
  // index and every index entry must lie inside the file.
  if (z < 12 || z > m || at + 4 > n) return false;
  const uint64_t t = movi + z;
  // The position of the index chunk's size field. With h = 200, z = 1000 and m = 5000, movi is 228
  // and t is 1228; the list ends at 5236, and 1228 + 4000 + 12 gives 5240, just past the index's
  // four-byte id.
  const uint64_t indexSize = t + (m - z) + 12;
  if (indexSize + 4 > n) return false;
  const uint64_t indexBytes = word(indexSize);
  const uint64_t indexEnd = indexSize + 4 + indexBytes;
  if (indexBytes < 16 || indexBytes % 16 || indexEnd > n) return false;
  const uint32_t first = word(indexSize + 4 + 8);
  if (first < 4) return false;
  // Offsets are rebased so that the first entry becomes 4, the place right after the list type: a
  // first offset of 1004 gives a base of 1000. An entry below the base would wrap around when
  // reduced, hence the check that follows.
  const uint32_t base = first - 4;
  for (uint64_t e = indexSize + 4; e + 16 <= indexEnd; e += 16)
    if (word(e + 8) < base) return false;
  put(t, listId), put(t + 4, uint32_t(m - z)), put(t + 8, listType);
  // The formerly empty chunk now spans the z bytes up to the moved list, so a reader stepping from
  // chunk to chunk lands on the list header.
  put(20 + h + 4, uint32_t(z));
  std::memset(b.data() + movi, 0, 12);
  for (uint64_t e = indexSize + 4; e + 16 <= indexEnd; e += 16) put(e + 8, word(e + 8) - base);
  std::string bytes(b.begin(), b.end());
  return casarix::ReplaceFileAtomically(path, bytes);
}
