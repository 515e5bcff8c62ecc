/*
 * Writes a replay as lines of text and reads it back. The writers return finished lines: the
 * header first, then for the frames the clock steps, saves and checkpoints. ParseReplay reads them
 * in one pass and holds them to the same rules: whole hashes of 16 digits, frame numbers that
 * never fall, checkpoints at an even distance. Free text goes through EscapeLine and UnescapeLine,
 * so that a blank or line break in it cannot split a record. SumDigest supplies the hashes, one
 * for the whole state and one for each group, by which a checkpoint shows what changed.
 */
#include "input/replay_file.h"

#include "input/whole_number.h"
#include "world/state_digest.h"

#include <map>

namespace zelk {

namespace {

constexpr uint64_t kFnvBasis = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv(uint64_t hash, std::string_view text) {
    for (unsigned char c : text)
        hash = (hash ^ c) * kFnvPrime;
    return hash;
}

std::string Hex(uint64_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(static_cast<size_t>(digits), '0');
    // Fills from the right, four bits a digit: 10 in two digits gives '0a', and bits beyond the
    // width are lost.
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<size_t>(i)] = kDigits[value & 15];
    return text;
}

// The words of a line split at single blanks; the last field of a header or save line keeps
// its own blanks, escaped, so no word is empty in a well-formed file.
std::vector<std::string_view> Split(std::string_view line, size_t most) {
    std::vector<std::string_view> words;
    // Stops one word short of the limit so that the last takes the rest: '12 key Left Shift down'
    // with limit 3 gives '12', 'key' and 'Left Shift down'. An empty line still gives one empty
    // word, so callers may read the first without a check.
    while (!line.empty() && words.size() + 1 < most) {
        size_t blank = line.find(' ');
        if (blank == std::string_view::npos) break;
        words.push_back(line.substr(0, blank));
        line.remove_prefix(blank + 1);
    }
    words.push_back(line);
    return words;
}

} // namespace

DigestSums SumDigest(const Form1& f) {
    DigestSums sums;
    const std::string digest = StateDigest(f);
    sums.Whole = Fnv(kFnvBasis, digest);
    std::string_view text = digest;
    std::string_view group;
    uint64_t hash = kFnvBasis;
    // Ends the group read so far; before the first line there is none, and nothing is stored. The
    // two halves of the hash are folded into 32 bits.
    auto close = [&] {
        if (!group.empty())
            sums.Groups.emplace_back(std::string(group),
                                     static_cast<uint32_t>(hash ^ (hash >> 32)));
    };
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The name runs up to the first dot or blank, and adjacent lines with one name form a
        // group, so 'a.b 1' and 'a.c 2' both count to 'a'.
        std::string_view name = line.substr(0, line.find_first_of(". "));
        if (name != group) {
            close();
            group = name;
            hash = kFnvBasis;
        }
        hash = Fnv(hash, line);
    }
    close();
    return sums;
}

// The result holds only visible ASCII without blanks, so it can stand as one word of a line: 'a b'
// becomes 'a\x20b'.
std::string EscapeLine(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (unsigned char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c < 32 || c >= 127 || c == ' ')
            out += "\\x" + Hex(c, 2);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::optional<std::string> UnescapeLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 'n')
            out += '\n';
        else if (text[i] == 'r')
            out += '\r';
        else if (text[i] == 'x') {
            unsigned value = 0;
            // Both digits have to be there: for '\x4' the x is at 1 and the size is 3, so 1 + 2
            // reaches the end and the text is refused.
            if (i + 2 >= text.size() || !WholeNumber(text.substr(i + 1, 2), value, 16) ||
                value > 255)
                return std::nullopt;
            out += static_cast<char>(value);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string ReplayHeaderText(const Replay& h) {
    // ParseReplay needs this line first and 'frames' last; the lines between may come in another
    // order.
    std::string text = "zelk replay " + std::to_string(kReplayFormat) + "\n";
    text += "game " + EscapeLine(h.GameVersion) + "\n";
    text += "seed " + std::to_string(h.Seed) + "\n";
    if (!h.Level.empty()) text += "level " + EscapeLine(h.Level) + "\n";
    text += "start " + Hex(h.Start, 16) + "\n";
    for (const std::string& option : h.Options)
        text += "option " + EscapeLine(option) + "\n";
    for (const auto& [name, content] : h.Files)
        text += "file " + EscapeLine(name) + " " + EscapeLine(content) + "\n";
    text += "frames\n";
    return text;
}

// Turns clock readings into the distance from one to the next. The caller keeps last from one call
// to the next, so the first step counts from the reading before it.
std::vector<uint32_t> ClockSteps(const std::vector<uint32_t>& readings, uint32_t& last) {
    std::vector<uint32_t> steps;
    steps.reserve(readings.size());
    for (uint32_t reading : readings) {
        // Unsigned arithmetic keeps the step right when the clock wraps: from 4294967290 to 6 it
        // is 12.
        steps.push_back(reading - last);
        last = reading;
    }
    // Zeros at the end are dropped: with last at 100, the readings 100, 103, 103 leave 0, 3. The
    // zero in front stays, as it holds the place of the step after it.
    while (!steps.empty() && steps.back() == 0)
        steps.pop_back();
    return steps;
}

std::string ClockLine(uint32_t frame, const std::vector<uint32_t>& steps) {
    std::string line = std::to_string(frame) + " clock";
    for (uint32_t step : steps)
        line += " " + std::to_string(step);
    return line + "\n";
}

std::string SaveLine(uint32_t frame, const std::optional<std::string>& text) {
    // An empty text and no text stay apart: the first gives ' save ' with nothing after it, the
    // second ' nosave'.
    return std::to_string(frame) + (text ? " save " + EscapeLine(*text) : " nosave") + "\n";
}

std::string CheckpointLine(uint32_t frame, bool end, const DigestSums& now,
                           const DigestSums& before) {
    std::map<std::string_view, uint32_t> was;
    for (const auto& [name, hash] : before.Groups)
        was.emplace(name, hash);
    std::string line = std::to_string(frame) + (end ? " end " : " digest ") + Hex(now.Whole, 16);
    for (const auto& [name, hash] : now.Groups) {
        auto it = was.find(name);
        // Only a group that is new or has another hash is written: from a=1, b=2 to a=1, b=3 the
        // line names b alone. A group that has gone is not listed and shows only in the whole
        // hash.
        if (it != was.end() && it->second == hash) continue;
        line += " " + name + "=" + Hex(hash, 8);
    }
    return line + "\n";
}

std::optional<ReadError> ParseReplay(std::string_view text, std::string_view fileName,
                                     Replay& out) {
    // Filled here and moved out at the very end, so a failure leaves the caller's replay
    // untouched.
    Replay r;
    size_t number = 0;
    auto fail = [&](std::string problem) {
        return ReadError{std::string(fileName), number, std::move(problem)};
    };
    bool header = true, sawFormat = false, sawGame = false, sawSeed = false, sawStart = false;
    uint32_t lastFrame = 0, lastCheckpoint = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (header) {
            std::vector<std::string_view> w = Split(line, 3);
            if (!sawFormat) {
                int format = 0;
                if (w.size() != 3 || w[0] != "zelk" || w[1] != "replay")
                    return fail("this is not a zelk replay (it should begin 'zelk replay')");
                if (!WholeNumber(w[2], format) || format != kReplayFormat)
                    return fail("the replay format '" + std::string(w[2]) +
                                "' is not one this game reads (it reads format " +
                                std::to_string(kReplayFormat) + ")");
                sawFormat = true;
                continue;
            }
            if (line == "frames") {
                if (!sawGame || !sawSeed || !sawStart)
                    return fail("the header lacks its 'game', 'seed' or 'start' line");
                header = false;
                continue;
            }
            w = Split(line, 2);
            // Empty when the line has no value or its escapes are damaged; a game, level or option
            // line then falls through to the error at the end of the chain.
            std::optional<std::string> value =
                w.size() == 2 ? UnescapeLine(w[1]) : std::optional<std::string>();
            if (w[0] == "game" && value) {
                r.GameVersion = *value;
                sawGame = true;
            } else if (w[0] == "seed" && w.size() == 2 && WholeNumber(w[1], r.Seed)) {
                sawSeed = true;
            } else if (w[0] == "start" && w.size() == 2 && w[1].size() == 16 &&
                       WholeNumber(w[1], r.Start, 16)) {
                sawStart = true;
            } else if (w[0] == "level" && value) {
                r.Level = *value;
            } else if (w[0] == "option" && value) {
                r.Options.push_back(*value);
            } else if (w[0] == "file" && w.size() == 2) {
                // A third piece means a stray blank in the name or the text, and the size test
                // below refuses it.
                std::vector<std::string_view> f = Split(w[1], 3);
                auto name = UnescapeLine(f[0]);
                auto content = f.size() == 2 ? UnescapeLine(f[1]) : std::nullopt;
                if (!name || !content) return fail("expected 'file NAME TEXT', both escaped");
                r.Files.emplace_back(*name, *content);
            } else {
                return fail("expected a header line (game, seed, option, file) or 'frames'");
            }
            continue;
        }

        std::vector<std::string_view> w = Split(line, 3);
        uint32_t frame = 0;
        if (!WholeNumber(w[0], frame) || frame == 0)
            return fail("'" + std::string(w[0]) + "' is not a frame number (frames count from 1)");
        if (frame < lastFrame)
            return fail("frame " + std::to_string(frame) + " comes after frame " +
                        std::to_string(lastFrame));
        lastFrame = frame;
        r.Frames = frame;
        const std::string_view kind = w.size() > 1 ? w[1] : std::string_view();
        const std::string_view rest = w.size() > 2 ? w[2] : std::string_view();
        // After the end checksum only the statistics of the battles may follow.
        if (r.End && (kind != "stats" || frame != r.End->Frame))
            return fail("a line follows the end checksum");
        if (kind == "clock") {
            std::vector<uint32_t> steps;
            // The limit is larger than the number of blanks can be, so this splits at every one.
            for (std::string_view step : Split(rest, rest.size() + 1)) {
                // Splitting an empty rest gives one empty word: a clock line without steps, which
                // is allowed.
                if (step.empty() && steps.empty() && rest.empty()) break;
                uint32_t value = 0;
                if (!WholeNumber(step, value))
                    return fail("expected 'N clock STEP...' with numbers");
                steps.push_back(value);
            }
            r.Clock.emplace_back(frame, std::move(steps));
        } else if (kind == "save" || kind == "nosave") {
            ReplaySave save{frame, std::nullopt};
            if (kind == "save") {
                save.Text = UnescapeLine(rest);
                if (!save.Text) return fail("the save slot's text has a damaged escape");
            } else if (!rest.empty()) {
                return fail("expected 'N nosave'");
            }
            r.Saves.push_back(std::move(save));
        } else if (kind == "digest" || kind == "end") {
            ReplayCheckpoint c;
            c.Frame = frame;
            std::vector<std::string_view> parts = Split(rest, rest.size() + 1);
            if (parts[0].size() != 16 || !WholeNumber(parts[0], c.Whole, 16))
                return fail("expected 'N " + std::string(kind) + " HASH NAME=HASH...'");
            for (size_t i = 1; i < parts.size(); ++i) {
                // Searching from the right lets a name hold an equals sign of its own.
                size_t eq = parts[i].rfind('=');
                uint32_t hash = 0;
                if (eq == std::string_view::npos || eq == 0 ||
                    !WholeNumber(parts[i].substr(eq + 1), hash, 16))
                    return fail("expected NAME=HASH, not '" + std::string(parts[i]) + "'");
                c.Changed.emplace_back(std::string(parts[i].substr(0, eq)), hash);
            }
            if (kind == "digest") {
                // Checkpoints have to follow one another without a gap, and the first is due at
                // kReplayCheckpointFrames because lastCheckpoint starts at 0.
                if (frame % kReplayCheckpointFrames != 0 ||
                    frame != lastCheckpoint + kReplayCheckpointFrames)
                    return fail("a checkpoint at frame " + std::to_string(frame) + " where frame " +
                                std::to_string(lastCheckpoint + kReplayCheckpointFrames) +
                                "'s was due");
                lastCheckpoint = frame;
                r.Checkpoints.push_back(std::move(c));
            } else {
                // If the end falls on a frame where a checkpoint is due, that digest line has to
                // come before it.
                if (frame >= lastCheckpoint + kReplayCheckpointFrames)
                    return fail("the checkpoint of frame " +
                                std::to_string(lastCheckpoint + kReplayCheckpointFrames) +
                                " is missing");
                r.End = std::move(c);
            }
        } else if (kind == "stats") {
            r.Stats.emplace_back(frame, std::string(rest));
        } else {
            // An input line, at the frame's own event dispatch or at a later one ("N at C ...").
            ReplayEvent e;
            std::string script(line);
            if (kind == "at") {
                std::vector<std::string_view> a = Split(rest, 2);
                if (a.size() != 2 || !WholeNumber(a[0], e.Call) || e.Call == 0)
                    return fail("expected 'N at CALL' (from 1) and an input line");
                // Takes out the call number so that the script parser can read the line: '12 at 3
                // key A down' gives Call 3 and '12 key A down'.
                script = std::string(w[0]) + " " + std::string(a[1]);
            }
            std::vector<std::string> words = ScriptWords(script);
            // These words are not part of the input script, so they are caught before its parser,
            // and the frame it would have set is filled in here.
            if (words.size() == 2 &&
                (words[1] == "stop" || words[1] == "close" || words[1] == "tune-ended")) {
                e.What = words[1] == "stop"    ? ReplayEvent::Stop
                         : words[1] == "close" ? ReplayEvent::Close
                                               : ReplayEvent::TuneEnded;
                e.Event.Frame = frame;
            } else if (auto wrong = ParseScriptEvent(words, e.Event)) {
                return fail(*wrong);
            }
            r.Events.push_back(e);
        }
        // Frames beyond a due checkpoint: the recording lost one.
        if (frame > lastCheckpoint + kReplayCheckpointFrames)
            return fail("the checkpoint of frame " +
                        std::to_string(lastCheckpoint + kReplayCheckpointFrames) + " is missing");
    }
    if (!sawFormat) return fail("the file is empty: this is not a zelk replay");
    if (header) return fail("the file ends inside its header, before 'frames'");
    if (r.Frames == 0) return fail("the replay holds no frame");
    // A missing 'end' line is no error at this point: the replay is taken with r.End unset.
    out = std::move(r);
    return std::nullopt;
}

} // namespace zelk
