// Frame figures of a run for `--frame-stats FILE`: frames presented, frames per second (overall
// and in the worst whole second), main-thread CPU time per frame (mean and worst), whole-process
// CPU per frame, peak memory and the time from process start to the first present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

class FrameStats {
 public:
  // Starts the run's clocks (call once the frame loop is about to begin).
  void Start();
  // Marks one presented frame that cost `cpuSeconds` of main-thread CPU, presented at
  // `wallSeconds` after Start (the clocks are passed in so that the figures can be tested).
  void AddFrame(double wallSeconds, double cpuSeconds);
  // Records the first present's time since the process started, in seconds.
  void SetFirstPresent(double secondsSinceLaunch) { firstPresent_ = secondsSinceLaunch; }
  // Main-thread CPU seconds used so far (a monotonic clock of the calling thread).
  static double ThreadCpuSeconds();
  // Seconds since the process started (from the system's process start time where known).
  static double SecondsSinceLaunch();
  // Seconds since Start on a monotonic clock.
  double WallSeconds() const;

  int Frames() const { return static_cast<int>(frames_.size()); }
  // Frames in the whole second (from one frame's time on) with the fewest frames; the overall
  // rate when the run is shorter than two seconds. The first second (start-up) is left out.
  double WorstSecondFps() const;
  double MeanFps() const;
  double MeanCpuMs() const;
  double WorstCpuMs() const;

  // Writes the figures as one JSON object (with the process's CPU time and peak memory read
  // now); false with `error` set when the file cannot be written.
  bool Write(const std::string& path, const std::string& renderer, std::string* error) const;

 private:
  struct Frame {
    double wall, cpu;
  };
  std::vector<Frame> frames_;
  double startWall_ = 0;
  double startProcessCpu_ = 0;
  double firstPresent_ = -1;
};

}  // namespace app
