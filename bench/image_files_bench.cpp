// Converting a picture to the BMP the plan and the previews draw, against the image kit's own read
// and write of the same file in the same run: a 4000 x 3000 JPEG and a three-page TIFF. The ratio
// counter is the converter's time over the plain read and write.
#include "files/image_files.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/image/testing/image_fixtures.h"
#include "bench/timings.h"

#include <unistd.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Pictures {
  std::string folder, jpeg, tiff;
  Pictures() {
    folder = (std::filesystem::temp_directory_path() / ("casarix-bench-images-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    jpeg = folder + "/photo.jpg";
    tiff = folder + "/scan.tif";
    const RgbImage big = imgtest::Gradient(4000, 3000);
    std::vector<uint8_t> bytes;
    ImgEncodeJpeg(big, 90, &bytes);
    std::ofstream(jpeg, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const RgbImage page = imgtest::Gradient(1600, 1200);
    bytes = imgtest::MakeTiff({page, page, page});
    std::ofstream(tiff, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ~Pictures() { std::filesystem::remove_all(folder); }
};

Pictures& ThePictures() {
  static Pictures p;
  return p;
}

void BM_ConvertImageToBmpAgainstPlainReadWrite(benchmark::State& state) {
  Pictures& p = ThePictures();
  const std::string& source = state.range(0) == 0 ? p.jpeg : p.tiff;
  const std::string target = p.folder + "/out.bmp", plain = p.folder + "/plain.bmp";
  const auto plainReadWrite = [&] {
    RgbImage image;
    ImgReadFile(source.c_str(), &image);
    ImgWriteFile(plain.c_str(), ImgFormat::Bmp, image);
  };
  const auto convert = [&] {
    benchmark::DoNotOptimize(ConvertImageToBmp(casarix::ToProgramPath(source).c_str(), casarix::ToProgramPath(target).c_str()));
  };
  // One round of each left out: the source in the page cache, both targets' blocks made.
  plainReadWrite();
  convert();
  bench::Timings converter, baseline;
  for (auto _ : state) {
    baseline.Time(plainReadWrite);
    converter.Time(convert);
  }
  state.counters["ratio"] = bench::MedianRatio(converter, baseline);
  state.SetLabel(state.range(0) == 0 ? "4000 x 3000 JPEG" : "three-page TIFF");
}

BENCHMARK(BM_ConvertImageToBmpAgainstPlainReadWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
