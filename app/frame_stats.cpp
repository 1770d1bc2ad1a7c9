#include "app/frame_stats.h"

#include "app/startup_marks.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {
double Clock(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of every thread of the process so far, and its peak resident memory in MB.
double ProcessCpuSeconds(double* peakMb = nullptr) {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  if (peakMb) *peakMb = static_cast<double>(use.ru_maxrss) / 1024.0;
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}
}  // namespace

void FrameStats::Start() {
  frames_.clear();
  // Room for ten minutes at 60 fps, so that recording costs nothing in play.
  frames_.reserve(36000);
  startWall_ = Clock(CLOCK_MONOTONIC);
  startProcessCpu_ = ProcessCpuSeconds();
}

double FrameStats::WallSeconds() const {
  return Clock(CLOCK_MONOTONIC) - startWall_;
}

double FrameStats::ThreadCpuSeconds() {
  return Clock(CLOCK_THREAD_CPUTIME_ID);
}

namespace {
// The process's start on the boot clock, in seconds (-1 when unknown). Field 22 of
// /proc/self/stat is the start time in clock ticks after boot.
double ProcessStartBootSeconds() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');
  const long ticks = sysconf(_SC_CLK_TCK);
  if (close == std::string::npos || ticks <= 0) return -1;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) return std::stod(field) / static_cast<double>(ticks);
  return -1;
}
}  // namespace

double FrameStats::SecondsSinceLaunch() {
  static const double start = ProcessStartBootSeconds();
  return start < 0 ? -1 : Clock(CLOCK_BOOTTIME) - start;
}

void FrameStats::AddFrame(double wall, double cpu) {
  frames_.push_back({wall, cpu});
}

double FrameStats::MeanFps() const {
  if (frames_.size() < 2) return 0;
  const double span = frames_.back().wall - frames_.front().wall;
  return span > 0 ? static_cast<double>(frames_.size() - 1) / span : 0;
}

double FrameStats::WorstSecondFps() const {
  if (frames_.empty()) return 0;
  const double first = frames_.front().wall + 1.0;
  if (frames_.back().wall - first < 1.0) return MeanFps();
  // A window one second long slid over the frames after the first second: the fewest frames
  // it holds, from each frame's time to one second later.
  int worst = static_cast<int>(frames_.size());
  size_t end = 0;
  for (size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i].wall < first) continue;
    const double stop = frames_[i].wall + 1.0;
    if (stop > frames_.back().wall) break;
    end = std::max(end, i);
    while (end < frames_.size() && frames_[end].wall < stop) ++end;
    worst = std::min(worst, static_cast<int>(end - i));
  }
  return worst;
}

double FrameStats::MeanCpuMs() const {
  if (frames_.empty()) return 0;
  double sum = 0;
  for (const Frame& f : frames_) sum += f.cpu;
  return sum * 1000 / static_cast<double>(frames_.size());
}

double FrameStats::WorstCpuMs() const {
  double worst = 0;
  for (const Frame& f : frames_) worst = std::max(worst, f.cpu);
  return worst * 1000;
}

bool FrameStats::Write(const std::string& path, const std::string& renderer,
                       std::string* error) const {
  double peakMb = 0;
  const double processCpu = ProcessCpuSeconds(&peakMb);
  const double n = std::max<double>(1, static_cast<double>(frames_.size()));
  nlohmann::json j;
  j["renderer"] = renderer;
  j["frames"] = frames_.size();
  j["seconds"] = frames_.empty() ? 0 : frames_.back().wall;
  j["fps"] = MeanFps();
  j["worstSecondFps"] = WorstSecondFps();
  j["mainThreadCpuMsPerFrame"] = MeanCpuMs();
  j["worstFrameCpuMs"] = WorstCpuMs();
  // Every thread of the process (the renderer's and the sound's too) over the frame loop.
  j["processCpuMsPerFrame"] = (processCpu - startProcessCpu_) * 1000 / n;
  j["processCpuSecondsWithStartup"] = processCpu;
  j["peakMemoryMB"] = peakMb;
  j["firstPresentSeconds"] = firstPresent_;
  nlohmann::json steps = nlohmann::json::array();
  for (const StartupMark& m : StartupMarks())
    steps.push_back({{"step", m.step}, {"seconds", m.seconds}});
  j["startup"] = steps;
  std::ofstream out(path);
  out << j.dump(2) << "\n";
  if (!out) {
    if (error) *error = path + ": cannot write the frame figures";
    return false;
  }
  return true;
}

}  // namespace app
