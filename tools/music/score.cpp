/*
 * Parses a text score into notes measured in ticks and renders them to interleaved float samples.
 * The parser first collects all blocks, then expands each channel's tokens into notes, so a
 * channel may use patterns and instruments defined further down. Rendering computes one voice at a
 * time, mixes it into a dry buffer and an echo send buffer, and adds the echo and the master level
 * at the end. In a looping score, positions past the end wrap to the start in both the mix and the
 * echo. The renderer relies on what the parser has checked: valid instrument indexes, positive
 * channel lengths and channels that divide the loop exactly.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "../common/text.h"

namespace bp::music {
namespace {

using bp::tools::SourceError;

// Shared by bracketed repeats and pattern uses. It is also what stops a pattern that uses itself,
// directly or through others.
constexpr int kMaxNesting = 16;
// Applies to one channel at a time, because each channel expands into its own list of notes.
constexpr size_t kMaxNotes = 200000;
constexpr double kMaxLoopSeconds = 600.0;
constexpr double kPi = 3.14159265358979323846;

// The line travels with the text, so an error found during expansion, long after reading, still
// names the right place.
struct Token {
  std::string text;
  int line;
};

// A header line with what follows it. Pattern and channel contents stay as unexpanded tokens;
// instrument settings go to pending_instrument_ instead.
struct Block {
  enum Kind { kNone, kInstrument, kPattern, kChannel } kind = kNone;
  std::string name;
  std::string instrument;
  int line = 0;
  std::vector<Token> tokens;
};

// Ties a setting name to the Instrument field it fills and to its allowed range, both ends
// included.
struct InstrumentRange {
  const char* name;
  double Instrument::*member;
  double lo, hi;
};

// A new numeric setting needs just a row here. wave and seed are not doubles, so InstrumentLine
// handles them itself.
constexpr InstrumentRange kInstrumentRanges[] = {
    {"duty", &Instrument::duty, 0.0, 1.0},
    {"attack", &Instrument::attack, 0.0, 10.0},
    {"decay", &Instrument::decay, 0.0, 10.0},
    {"sustain_level", &Instrument::sustain_level, 0.0, 1.0},
    {"release", &Instrument::release, 0.0, 10.0},
    {"gate", &Instrument::gate, 0.01, 1.0},
    {"volume", &Instrument::volume, 0.0, 1.0},
    {"pan", &Instrument::pan, -1.0, 1.0},
    {"transpose", &Instrument::transpose, -48.0, 48.0},
    {"vibrato_depth", &Instrument::vibrato_depth, 0.0, 12.0},
    {"vibrato_speed", &Instrument::vibrato_speed, 0.0, 50.0},
    {"vibrato_delay", &Instrument::vibrato_delay, 0.0, 10.0},
    {"slide", &Instrument::slide, -64.0, 64.0},
    {"lowpass", &Instrument::lowpass, 0.0, 22050.0},
    {"lowpass_sweep", &Instrument::lowpass_sweep, -64.0, 64.0},
    {"resonance", &Instrument::resonance, 0.0, 1.0},
    {"highpass", &Instrument::highpass, 0.0, 22050.0},
    {"echo", &Instrument::echo, 0.0, 1.0},
};

bool IsIndented(const std::string& line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

// Splits a line of notes into tokens: '[' stands alone, and a ']xN' ends the token before it.
void Tokenize(std::string_view text, int line, std::vector<Token>* out) {
  for (const std::string& word : bp::tools::SplitWords(text)) {
    // "[C4:8 D4]x2" arrives as two words and becomes "[", "C4:8", "D4" and "]x2".
    size_t i = 0;
    while (i < word.size()) {
      if (word[i] == '[') {
        out->push_back({"[", line});
        ++i;
        continue;
      }
      // Searching from i + 1 lets a ']' begin its own token, so "]]" gives two, and i moves
      // forward on every round.
      size_t j = word.find_first_of("[]", i + 1);
      if (j == std::string::npos) j = word.size();
      out->push_back({word.substr(i, j - i), line});
      i = j;
    }
  }
}

// Good for one Run, which moves the finished score out. line_no_ follows the line being read and
// is the default place for errors.
class Parser {
 public:
  Parser(std::string_view text, const std::string& file)
      : lines_(bp::tools::SplitLines(text)), file_(file) {}

  Score Run() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      line_no_ = static_cast<int>(i) + 1;
      // The comment goes first so that the blanks before the '#' are trimmed as well.
      std::string_view t = bp::tools::Trim(bp::tools::StripComment(lines_[i]));
      if (t.empty()) continue;
      // Indentation has to be tested on the untouched line, since t has already lost it.
      if (IsIndented(lines_[i])) {
        BlockLine(t);
      } else {
        TopLine(t);
      }
    }
    // The last block has no following header to close it.
    CloseBlock();
    Build();
    return std::move(score_);
  }

 private:
  SourceError Error(const std::string& msg, int line = -1) const {
    return SourceError(file_, line < 0 ? line_no_ : line, msg);
  }

  double Number(std::string_view value, const std::string& key, double lo, double hi) const {
    double v = 0.0;
    if (!bp::tools::ParseDouble(value, &v)) {
      throw Error(key + " must be a number, not '" + std::string(value) + "'");
    }
    // NaN cannot slip through these comparisons because ParseDouble has already refused it.
    if (v < lo || v > hi) {
      char buf[128];
      std::snprintf(buf, sizeof buf, " must be from %g to %g", lo, hi);
      throw Error(key + buf);
    }
    return v;
  }

  static bool SplitKeyValue(std::string_view t, std::string* key, std::string* value) {
    // Splits at the first colon. The key is lower-cased, the value keeps its case and may be
    // empty, leaving the check to the caller.
    size_t colon = t.find(':');
    if (colon == std::string_view::npos) return false;
    *key = bp::tools::Lower(bp::tools::Trim(t.substr(0, colon)));
    *value = std::string(bp::tools::Trim(t.substr(colon + 1)));
    return !key->empty() && key->find_first_of(" \t") == std::string::npos;
  }

  void TopLine(std::string_view t) {
    // Any unindented line ends the open block, settings included.
    CloseBlock();
    std::vector<std::string> words = bp::tools::SplitWords(t);
    // There is at least one word because Run skips blank lines.
    const std::string& head = words[0];
    if (head == "instrument" || head == "pattern" || head == "channel") {
      Block b;
      b.kind = head == "instrument" ? Block::kInstrument
                                    : (head == "pattern" ? Block::kPattern : Block::kChannel);
      b.line = line_no_;
      std::vector<std::string> w = words;
      // A colon after the name is optional: "instrument lead:" means the same as "instrument
      // lead".
      if (w.size() >= 2 && !w[1].empty() && w[1].back() == ':') w[1].pop_back();
      size_t want = b.kind == Block::kChannel ? 3 : 2;
      if (w.size() != want) {
        throw Error(b.kind == Block::kChannel ? "expected 'channel NAME INSTRUMENT'"
                                              : "expected '" + head + " NAME'");
      }
      b.name = w[1];
      if (b.kind == Block::kChannel) b.instrument = w[2];
      current_ = std::move(b);
      return;
    }
    std::string key, value;
    if (!SplitKeyValue(t, &key, &value)) {
      throw Error(
          "expected 'key: value', 'instrument NAME', 'pattern NAME' or "
          "'channel NAME INSTRUMENT' (block lines must be indented)");
    }
    // A setting given twice keeps the last value. Its position in the file does not matter, as
    // times are worked out only after all lines are read.
    if (key == "tempo") {
      score_.tempo = Number(value, key, 20.0, 400.0);
    } else if (key == "stereo") {
      std::string v = bp::tools::Lower(value);
      if (v != "yes" && v != "no" && v != "true" && v != "false") {
        throw Error("stereo must be yes or no");
      }
      score_.stereo = v == "yes" || v == "true";
    } else if (key == "loop") {
      std::string v = bp::tools::Lower(value);
      if (v != "yes" && v != "no" && v != "true" && v != "false") {
        throw Error("loop must be yes or no");
      }
      score_.loop = v == "yes" || v == "true";
    } else if (key == "volume") {
      score_.volume = Number(value, key, 0.0, 1.0);
    } else if (key == "echo_delay") {
      score_.echo_delay = Number(value, key, 0.01, 16.0);
    } else if (key == "echo_feedback") {
      score_.echo_feedback = Number(value, key, 0.0, 0.9);
    } else {
      throw Error("unknown setting '" + key + "'");
    }
  }

  void BlockLine(std::string_view t) {
    switch (current_.kind) {
      case Block::kNone:
        throw Error("indented line outside an instrument, pattern or channel block");
      case Block::kInstrument:
        return InstrumentLine(t);
      case Block::kPattern:
      case Block::kChannel:
        Tokenize(t, line_no_, &current_.tokens);
        return;
    }
  }

  void InstrumentLine(std::string_view t) {
    std::string key, value;
    if (!SplitKeyValue(t, &key, &value)) throw Error("expected 'key: value'");
    Instrument& ins = pending_instrument_;
    if (key == "wave") {
      if (!bp::audio::ParseWave(value, &ins.wave)) {
        throw Error("wave must be square, saw, sine, triangle or noise");
      }
      return;
    }
    if (key == "seed") {
      // The upper limit is exact in a double and fits the target type. A fraction is dropped, so
      // 7.9 becomes 7.
      ins.seed = static_cast<uint32_t>(Number(value, key, 0, 2147483647.0));
      return;
    }
    for (const InstrumentRange& r : kInstrumentRanges) {
      if (key == r.name) {
        ins.*(r.member) = Number(value, key, r.lo, r.hi);
        return;
      }
    }
    throw Error("unknown instrument setting '" + key + "'");
  }

  // Stores the open block, if there is one. Names must be unique within their kind, so a pattern
  // and an instrument may share one; a duplicate is reported at its header line.
  void CloseBlock() {
    if (current_.kind == Block::kInstrument) {
      for (const Instrument& i : score_.instruments) {
        if (i.name == current_.name)
          throw Error("instrument '" + i.name + "' defined twice", current_.line);
      }
      pending_instrument_.name = current_.name;
      pending_instrument_.line = current_.line;
      score_.instruments.push_back(pending_instrument_);
      // Back to the defaults, or the next instrument would inherit these settings.
      pending_instrument_ = Instrument{};
    } else if (current_.kind == Block::kPattern) {
      if (patterns_.count(current_.name)) {
        throw Error("pattern '" + current_.name + "' defined twice", current_.line);
      }
      patterns_[current_.name] = current_;
    } else if (current_.kind == Block::kChannel) {
      for (const Block& c : channels_) {
        if (c.name == current_.name) {
          throw Error("channel '" + c.name + "' defined twice", current_.line);
        }
      }
      channels_.push_back(current_);
    }
    // With the kind back at kNone, a second call does nothing.
    current_ = Block{};
  }

  // --- note expansion ---

  struct Cursor {
    // Where the next note goes, in ticks, with the length and velocity that stay in force until
    // changed.
    int64_t pos = 0;
    int64_t length = kTicksPerBeat;
    double velocity = 1.0;
  };

  // Adds up the parts in ticks: "4." is 1/4 * 3/2 = 3/8 of a whole note, and "2+8" is 1/2 + 1/8 =
  // 5/8.
  int64_t ParseLength(std::string_view s, int line) const {
    int64_t total = 0;
    size_t start = 0;
    // The <= lets the empty part after a trailing '+' be parsed and refused, so "2+" is an error,
    // as is an empty length.
    while (start <= s.size()) {
      size_t plus = s.find('+', start);
      std::string_view part =
          s.substr(start, plus == std::string_view::npos ? s.npos : plus - start);
      std::string num(part);
      int mode = 0;  // 1 dotted, 2 triplet
      // Takes off one suffix only; "8.t" leaves "8.", which ParseInt refuses.
      if (!num.empty() && num.back() == '.') {
        mode = 1;
        num.pop_back();
      } else if (!num.empty() && num.back() == 't') {
        mode = 2;
        num.pop_back();
      }
      int n = 0;
      if (!bp::tools::ParseInt(num, &n) ||
          (n != 1 && n != 2 && n != 4 && n != 8 && n != 16 && n != 32 && n != 64)) {
        throw Error("bad length '" + std::string(s) +
                        "': use 1 2 4 8 16 32 64, optionally dotted (4.) or triplet (8t), "
                        "joined with + (2+8)",
                    line);
      }
      int64_t ticks = kTicksPerWhole / n;
      // Multiplying before dividing avoids rounding a fraction away too early.
      if (mode == 1) ticks = ticks * 3 / 2;
      if (mode == 2) ticks = ticks * 2 / 3;
      total += ticks;
      if (plus == std::string_view::npos) break;
      start = plus + 1;
    }
    return total;
  }

  void ExpandTokens(const std::vector<Token>& toks, size_t* i, Cursor* cur,
                    std::vector<Note>* notes, int depth, bool in_group) {
    // Nested groups share i, so the caller goes on behind the group's end. A pattern is walked
    // with an index of its own.
    while (*i < toks.size()) {
      const Token& tk = toks[*i];
      const std::string& t = tk.text;
      // Stepping on before the token is handled makes a nested call start behind its '[' and
      // leaves the closing token at *i - 1.
      ++*i;
      if (t == "[") {
        int64_t group_start = cur->pos;
        // Kept as an index because adding notes may move the vector's storage.
        size_t first_note = notes->size();
        if (depth + 1 > kMaxNesting) throw Error("repeats nest too deep", tk.line);
        ExpandTokens(toks, i, cur, notes, depth + 1, true);
        const Token& close = toks[*i - 1];  // the "]xN" that ended the group
        // A bare ']' plays the group twice.
        int count = 2;
        std::string rest = close.text.substr(1);
        if (!rest.empty()) {
          if ((rest[0] != 'x' && rest[0] != '*') || !bp::tools::ParseInt(rest.substr(1), &count) ||
              count < 1 || count > 256) {
            throw Error("a repeat ends with ']xN' (N = 1..256), not '" + close.text + "'",
                        close.line);
          }
        }
        // The group has been expanded once and the other passes are shifted copies: x3 adds copies
        // at span and 2 * span. Copies keep their lengths, so with a quarter in force "[C4
        // D4:8]x2" plays C4 as a quarter both times.
        int64_t span = cur->pos - group_start;
        // Fixed before copying starts, so that only notes of the first pass are copied.
        size_t last_note = notes->size();
        for (int r = 1; r < count; ++r) {
          for (size_t n = first_note; n < last_note; ++n) {
            // A separate copy is needed because push_back may reallocate while the source lies in
            // the same vector.
            Note copy = (*notes)[n];
            copy.start += span * r;
            notes->push_back(std::move(copy));
          }
          // Tested after each pass, so large nested repeats stop early instead of filling memory
          // first.
          if (notes->size() > kMaxNotes) throw Error("too many notes after repeats", close.line);
        }
        cur->pos = group_start + span * count;
        continue;
      }
      if (t[0] == ']') {
        if (!in_group) throw Error("']' without '['", tk.line);
        return;
      }
      if (t[0] == '$') {
        auto it = patterns_.find(t.substr(1));
        if (it == patterns_.end()) throw Error("unknown pattern '" + t.substr(1) + "'", tk.line);
        if (depth + 1 > kMaxNesting) {
          throw Error("patterns nest too deep (does '" + t.substr(1) + "' use itself?)", tk.line);
        }
        // A pattern starts with a quarter at full velocity wherever it is used, and only its end
        // position is handed back. A bracketed group shares the outer cursor instead, so a length
        // set inside it still holds after it.
        Cursor inner;
        inner.pos = cur->pos;
        size_t j = 0;
        // Since in_group is false, brackets must balance within the pattern; it cannot close a
        // group of its user.
        ExpandTokens(it->second.tokens, &j, &inner, notes, depth + 1, false);
        cur->pos = inner.pos;
        continue;
      }
      if (t.size() > 2 && t[0] == 'v' && t[1] == ':') {
        double v = 0.0;
        if (!bp::tools::ParseDouble(t.substr(2), &v) || v < 0.0 || v > 1.0) {
          throw Error("velocity 'v:X' needs X from 0 to 1", tk.line);
        }
        cur->velocity = v;
        continue;
      }
      // The length is cut off before the chord is split, so in "C4+E4:2+8" the first '+' joins
      // notes and the second joins lengths.
      size_t colon = t.find(':');
      std::string pitch = t.substr(0, colon);
      if (colon != std::string::npos) cur->length = ParseLength(t.substr(colon + 1), tk.line);
      Note note;
      note.start = cur->pos;
      note.length = cur->length;
      note.velocity = cur->velocity;
      // A rest stores no note and only moves the cursor on, though its length stays in force.
      if (pitch != "r") {
        size_t start = 0;
        // A chord is one Note with several frequencies. An empty part, as in "C4+", fails as a bad
        // note.
        while (true) {
          size_t plus = pitch.find('+', start);
          std::string one =
              pitch.substr(start, plus == std::string::npos ? pitch.npos : plus - start);
          double hz = 0.0;
          if (!NoteFrequency(one, &hz)) {
            throw Error("bad note '" + bp::tools::Printable(t) +
                            "': expected a note such as C4, D#4, Bb3, a chord "
                            "C4+E4+G4 or a rest r, with an optional :LENGTH",
                        tk.line);
          }
          note.frequencies.push_back(hz);
          if (plus == std::string::npos) break;
          start = plus + 1;
        }
        notes->push_back(std::move(note));
        if (notes->size() > kMaxNotes) throw Error("too many notes", tk.line);
      }
      cur->pos += cur->length;
    }
    if (in_group) throw Error("'[' without a closing ']xN'", toks.empty() ? 0 : toks.back().line);
  }

  // Runs once all lines are read. Every channel is expanded and the longest one found before the
  // checks that compare channels with the loop.
  void Build() {
    if (score_.instruments.empty()) throw Error("no instruments", 0);
    if (channels_.empty()) throw Error("no channels", 0);
    for (const Block& b : channels_) {
      Channel ch;
      ch.name = b.name;
      ch.line = b.line;
      ch.instrument = -1;
      for (size_t i = 0; i < score_.instruments.size(); ++i) {
        if (score_.instruments[i].name == b.instrument) ch.instrument = static_cast<int>(i);
      }
      if (ch.instrument < 0) throw Error("unknown instrument '" + b.instrument + "'", b.line);
      Cursor cur;
      size_t i = 0;
      ExpandTokens(b.tokens, &i, &cur, &ch.notes, 0, false);
      ch.length = cur.pos;
      // Also protects the divisions by ch.length further down and in the renderer.
      if (ch.length <= 0) throw Error("channel '" + b.name + "' has no notes or rests", b.line);
      score_.loop_length = std::max(score_.loop_length, ch.length);
      score_.channels.push_back(std::move(ch));
    }
    CheckWork();
    // At tempo 120, 16 beats last 16 * 60 / 120 = 8 seconds.
    double seconds = score_.loop_length / static_cast<double>(kTicksPerBeat) * 60.0 / score_.tempo;
    if (seconds > kMaxLoopSeconds) throw Error("the loop is longer than 10 minutes", 0);
    for (const Channel& ch : score_.channels) {
      // With a loop of 16 beats a channel of 4 or 8 fits; one of 6 leaves 4 over and is refused.
      if (score_.loop_length % ch.length != 0) {
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "channel '%s' lasts %.4g beats, which does not divide the loop of %.4g "
                      "beats (the longest channel)",
                      ch.name.c_str(), ch.length / static_cast<double>(kTicksPerBeat),
                      score_.loop_length / static_cast<double>(kTicksPerBeat));
        throw Error(buf, ch.line);
      }
    }
  }

  // Refuses scores whose rendering would take unreasonably long (every voice is rendered
  // sample by sample): at most about 10^9 voice samples.
  void CheckWork() const {
    double seconds_per_tick = 60.0 / score_.tempo / kTicksPerBeat;
    double work = 0.0;
    for (const Channel& ch : score_.channels) {
      const Instrument& ins = score_.instruments[static_cast<size_t>(ch.instrument)];
      double per_pass = 0.0;
      for (const Note& n : ch.notes) {
        // Every pitch of a chord counts as a voice. The gate is left out, which errs on the high
        // side because it is at most 1.
        per_pass += (n.length * seconds_per_tick + ins.release) * n.frequencies.size();
      }
      work += per_pass * static_cast<double>(score_.loop_length / ch.length);
    }
    // The limit is about 22,700 seconds of voices at 44100 Hz.
    if (work * 44100.0 > 1e9)
      throw Error("the score is too heavy to render (too many long notes)", 0);
  }

  // Owned copies of the lines; the views handed to the line handlers point into them.
  std::vector<std::string> lines_;
  std::string file_;
  int line_no_ = 0;
  Score score_;
  Block current_;
  Instrument pending_instrument_;
  std::map<std::string, Block> patterns_;
  // Kept in file order, which also decides the noise seed each voice gets when rendering.
  std::vector<Block> channels_;
};

// Renders one voice (one pitch of one note) into `out`, starting at index 0.
void RenderVoice(const Instrument& ins, double hz, int64_t gate_frames, double velocity,
                 uint32_t seed, int sample_rate, std::vector<float>* out) {
  const double sr = sample_rate;
  const int64_t release_frames = static_cast<int64_t>(std::llround(ins.release * sr));
  const int64_t total = gate_frames + release_frames;
  // Sizes and clears the caller's buffer, which is used again for voice after voice.
  out->assign(static_cast<size_t>(std::max<int64_t>(total, 0)), 0.0f);
  bp::audio::Oscillator osc(ins.wave, seed);
  bp::audio::LowPass lp;
  bp::audio::HighPass hp;
  // 12 semitones double the frequency.
  const double base = hz * std::exp2(ins.transpose / 12.0);
  double level = 0.0;
  double release_from = 0.0;
  for (int64_t n = 0; n < total; ++n) {
    double t = n / sr;
    if (n < gate_frames) {
      // An attack or decay of 0 makes its test false, so neither division can be by zero.
      if (t < ins.attack) {
        level = t / ins.attack;
      } else if (t < ins.attack + ins.decay) {
        double x = (t - ins.attack) / ins.decay;
        // With sustain_level 0.6, halfway through the decay the level is 1 - 0.4 * 0.5 = 0.8.
        level = 1.0 - (1.0 - ins.sustain_level) * x;
      } else {
        level = ins.sustain_level;
      }
      // The release fades from the level actually reached, so a note let go during its attack does
      // not jump.
      release_from = level;
    } else {
      // With no release frames the loop ends at the gate, so this division is not reached with
      // zero.
      double x = static_cast<double>(n - gate_frames) / static_cast<double>(release_frames);
      level = release_from * (1.0 - x);
    }
    // The slide is in octaves per second: -6 after half a second divides the pitch by 8.
    double f = base * std::exp2(ins.slide * t);
    // The sine starts at zero when the delay is over, so the pitch moves away smoothly.
    if (ins.vibrato_depth > 0.0 && t > ins.vibrato_delay) {
      f *= std::exp2(ins.vibrato_depth / 12.0 *
                     std::sin(2.0 * kPi * ins.vibrato_speed * (t - ins.vibrato_delay)));
    }
    // Keeps a long downward slide from sinking towards 0 Hz.
    f = std::max(f, 20.0);
    double v = osc.Next(f, ins.duty, sample_rate);
    // A cutoff of 0 switches the filter off; this holds for the highpass too.
    if (ins.lowpass > 0.0) {
      v = lp.Process(v, ins.lowpass * std::exp2(ins.lowpass_sweep * t), ins.resonance, sample_rate);
    }
    if (ins.highpass > 0.0) v = hp.Process(v, ins.highpass, sample_rate);
    (*out)[static_cast<size_t>(n)] = static_cast<float>(v * level * velocity * ins.volume);
  }
}

// Runs a feedback echo and returns only the delayed (wet) signal. When `circular`, the buffer
// is treated as a loop and the echo runs until it has settled, so that the echo of the end of
// the loop continues at its start.
std::vector<float> Echo(const std::vector<float>& in, int64_t delay, double feedback,
                        bool circular) {
  const int64_t n = static_cast<int64_t>(in.size());
  // Holds the input plus its fed-back echoes, while the result holds only what comes out one delay
  // later.
  std::vector<float> line(in.size(), 0.0f);
  if (n == 0 || delay <= 0) return line;
  if (!circular) {
    std::vector<float> wet(in.size(), 0.0f);
    // A single 1 at index 0 with delay 100 and feedback 0.5 returns as 1 at 100, 0.5 at 200 and
    // 0.25 at 300.
    for (int64_t i = 0; i < n; ++i) {
      float back = i >= delay ? line[static_cast<size_t>(i - delay)] : 0.0f;
      line[static_cast<size_t>(i)] =
          in[static_cast<size_t>(i)] + static_cast<float>(feedback) * back;
      wet[static_cast<size_t>(i)] = back;
    }
    return wet;
  }
  // In a loop, a delay longer than the loop lands on the same place as its remainder. A remainder
  // of 0 becomes n, so each sample reads its own value from the previous pass.
  delay %= n;
  if (delay == 0) delay = n;
  // Each pass multiplies the left-over from the previous one by at least feedback^(n/delay).
  int passes = 2;
  double rest = std::pow(feedback, static_cast<double>(n) / static_cast<double>(delay));
  // With feedback 0.5 and a delay of a quarter loop, rest is 0.0625 and six passes bring the
  // left-over below one millionth. The cap of 64 bounds the time when the feedback is high and the
  // delay long.
  for (double r = rest; r > 1e-6 && passes < 64; r *= rest) ++passes;
  for (int p = 0; p < passes; ++p) {
    for (int64_t i = 0; i < n; ++i) {
      // For i below delay this reads the end of the line as the previous pass left it, which
      // carries echoes across the seam.
      line[static_cast<size_t>(i)] =
          in[static_cast<size_t>(i)] +
          static_cast<float>(feedback) * line[static_cast<size_t>((i - delay + n) % n)];
    }
  }
  std::vector<float> wet(in.size());
  for (int64_t i = 0; i < n; ++i) {
    wet[static_cast<size_t>(i)] = line[static_cast<size_t>((i - delay + n) % n)];
  }
  return wet;
}

}  // namespace

bool NoteFrequency(std::string_view name, double* hz) {
  if (name.size() < 2) return false;
  // Counted from C, because octave numbers change at C and not at A.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  // Starts behind the letter, so "bb3" is B flat. Signs may cross an octave: B#3 gives 12 * 4 + 12
  // = 60, the same as C4.
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  int octave = 0;
  // ParseInt would also take a sign or blanks, so the rest of the name must be digits only.
  if (i >= name.size() || !bp::tools::ParseInt(name.substr(i), &octave) || octave < 0 ||
      octave > 9 || name.substr(i).find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  // A4 gives 12 * 5 + 9 = 69 and so exactly 440 Hz; C4 gives 60, about 261.6 Hz.
  int midi = 12 * (octave + 1) + semitone;
  *hz = 440.0 * std::exp2((midi - 69) / 12.0);
  return true;
}

Score ParseScore(std::string_view text, const std::string& file) {
  return Parser(text, file).Run();
}

int64_t LoopFrames(const Score& score, int sample_rate) {
  double frames_per_tick = 60.0 / score.tempo / kTicksPerBeat * sample_rate;
  // Rounded once for the whole loop: 8 beats at tempo 120 and 44100 Hz are 176400 frames. The tail
  // of a one-shot is not included.
  return static_cast<int64_t>(std::llround(score.loop_length * frames_per_tick));
}

namespace {

// Frames that a one-shot score keeps after its last beat: the longest release and, if any
// instrument feeds the echo, the time the echo takes to fall below -60 dB (at most 4 s).
int64_t TailFrames(const Score& score, int sample_rate) {
  double seconds = 0.0;
  bool echo = false;
  for (const Instrument& i : score.instruments) {
    seconds = std::max(seconds, i.release);
    echo = echo || i.echo > 0.0;
  }
  // The logarithm below needs a feedback above 0; the parser's limit of 0.9 keeps it negative.
  if (echo && score.echo_feedback > 0.0) {
    double delay = score.echo_delay * 60.0 / score.tempo;
    // Feedback 0.5 needs 10 repeats. With a delay of 0.375 s that makes 0.375 * 11 = 4.125 s, cut
    // to 4.
    double repeats = std::ceil(std::log(0.001) / std::log(score.echo_feedback));
    seconds += std::min(4.0, delay * (repeats + 1));
  }
  return static_cast<int64_t>(std::llround((seconds + 0.02) * sample_rate));
}

}  // namespace

std::vector<float> RenderScore(const Score& score, int sample_rate) {
  const double frames_per_tick = 60.0 / score.tempo / kTicksPerBeat * sample_rate;
  const int64_t frames =
      LoopFrames(score, sample_rate) + (score.loop ? 0 : TailFrames(score, sample_rate));
  const int out_channels = score.stereo ? 2 : 1;
  // The echo gets its own input because each instrument sends a different share to it.
  std::vector<float> dry[2], send[2];
  for (int c = 0; c < out_channels; ++c) {
    dry[c].assign(static_cast<size_t>(frames), 0.0f);
    send[c].assign(static_cast<size_t>(frames), 0.0f);
  }
  std::vector<float> voice;
  // Counts voices over the whole score, so repeated notes get different seeds while the same score
  // still renders the same. Unsigned overflow simply wraps.
  uint32_t note_counter = 0;
  for (const Channel& ch : score.channels) {
    const Instrument& ins = score.instruments[static_cast<size_t>(ch.instrument)];
    double gains[2] = {1.0, 1.0};
    if (score.stereo) {
      // Pan 0 gives both sides a gain of 1, as in mono; pan -1 gives the left side about 1.41 and
      // the right side 0.
      double angle = (ins.pan + 1.0) * kPi / 4.0;  // constant power
      gains[0] = std::cos(angle) * std::sqrt(2.0);
      gains[1] = std::sin(angle) * std::sqrt(2.0);
    }
    const int64_t repeats = score.loop_length / ch.length;
    for (int64_t rep = 0; rep < repeats; ++rep) {
      for (const Note& note : ch.notes) {
        int64_t tick = note.start + rep * ch.length;
        // Both ends are rounded from their absolute tick, so rounding errors do not add up along
        // the score.
        int64_t start = std::llround(tick * frames_per_tick);
        int64_t end = std::llround((tick + note.length * ins.gate) * frames_per_tick);
        for (double hz : note.frequencies) {
          ++note_counter;
          RenderVoice(ins, hz, end - start, note.velocity, ins.seed + note_counter * 7919u,
                      sample_rate, &voice);
          for (size_t k = 0; k < voice.size(); ++k) {
            int64_t pos = start + static_cast<int64_t>(k);
            // A one-shot drops what rings past its tail; a loop wraps it, so with 1000 frames
            // position 1005 lands on 5.
            if (!score.loop && pos >= frames) break;
            size_t at = static_cast<size_t>(pos % frames);
            for (int c = 0; c < out_channels; ++c) {
              float v = voice[k] * static_cast<float>(gains[c]);
              dry[c][at] += v;
              if (ins.echo > 0.0) send[c][at] += v * static_cast<float>(ins.echo);
            }
          }
        }
      }
    }
  }
  const int64_t delay = std::llround(score.echo_delay * kTicksPerBeat * frames_per_tick);
  std::vector<float> out(static_cast<size_t>(frames * out_channels));
  for (int c = 0; c < out_channels; ++c) {
    std::vector<float> wet = Echo(send[c], delay, score.echo_feedback, score.loop);
    for (int64_t i = 0; i < frames; ++i) {
      double v = (dry[c][static_cast<size_t>(i)] + wet[static_cast<size_t>(i)]) * score.volume;
      // tanh keeps the sum of many voices between -1 and 1 by bending loud peaks gently: 0.1 stays
      // about 0.1, while 2 becomes about 0.96.
      out[static_cast<size_t>(i * out_channels + c)] = static_cast<float>(std::tanh(v));
    }
  }
  return out;
}

}  // namespace bp::music
