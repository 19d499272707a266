/*
 * Turns the text of an input script into a time-ordered list of events and hands them out as game
 * time passes. LoadInputScript reads the file and gives its text to ParseInputScript, which takes
 * each line through Tokenize and then ParseLine. The helpers throw LineError without knowing where
 * they are; ParseInputScript adds the file name and line number and rethrows it as ContentError,
 * so one bad line rejects the whole script. ScriptPlayer then walks the sorted list with a cursor
 * that only moves forward.
 */
#include "platform/input/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace ls {
namespace {

struct LineError {
    std::string message;
};

// '\r' counts as a space so that files with Windows line ends parse; '\n' can't occur, since
// std::getline has removed it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits a line into words; "double quoted" words may hold spaces; '#' outside quotes ends it.
std::vector<std::string> Tokenize(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (IsSpace(c)) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There are no escapes: the next quote closes the word. "" gives an empty word that
            // still counts as an argument, which is why 'tap' checks for an empty name.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw LineError{"unterminated quote"};
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
                throw LineError{"text right after a closing quote"};
        } else {
            // A bare word also ends at a quote, so tap"Go" gives the two words tap and Go.
            size_t end = i;
            while (end < line.size() && !IsSpace(line[end]) && line[end] != '#' && line[end] != '"') ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// std::from_chars takes no leading '+', so one is skipped here. The whole word must be used up,
// which refuses "1.5s", and the isfinite test refuses "inf" and "nan", which from_chars accepts.
bool ParseNumber(const std::string& word, double& out) {
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end && std::isfinite(out);
}

double Number(const std::string& word, const std::string& what, double lo, double hi) {
    double v = 0;
    if (!ParseNumber(word, v)) throw LineError{what + " '" + word + "' is not a number"};
    // Both bounds are allowed. A NaN would pass these comparisons, so it matters that ParseNumber
    // has refused it already.
    if (v < lo || v > hi) {
        std::ostringstream range;
        range << lo << ".." << hi;
        throw LineError{what + " '" + word + "' is out of range " + range.str()};
    }
    return v;
}

bool DownOrUp(const std::string& word, const std::string& verb) {
    if (word == "down") return true;
    if (word == "up") return false;
    throw LineError{"'" + verb + "' state '" + word + "' must be 'down' or 'up'"};
}

void ExpectArgs(const std::vector<std::string>& words, size_t count, const std::string& usage) {
    // The time and the verb are not arguments. The subtraction is unsigned and would wrap below
    // two words, so ParseLine checks for a verb first. For "2 point 0.5" there are three words, so
    // got is 1 where 2 are wanted.
    size_t got = words.size() - 2;
    if (got != count) {
        throw LineError{"'" + words[1] + "' takes " + std::to_string(count) +
                        (count == 1 ? " argument (" : " arguments (") + usage + "), got " +
                        std::to_string(got)};
    }
}

// Needs at least one word. The event's line number stays 0 here; ParseInputScript fills it in.
ScriptEvent ParseLine(const std::vector<std::string>& words) {
    ScriptEvent ev;
    double t = 0;
    if (!ParseNumber(words[0], t)) throw LineError{"time '" + words[0] + "' is not a number"};
    if (t < 0) throw LineError{"time '" + words[0] + "' is negative"};
    ev.time = t;
    if (words.size() < 2) throw LineError{"missing verb after the time"};
    const std::string& verb = words[1];
    if (verb == "tap") {
        ExpectArgs(words, 1, "NAME");
        if (words[2].empty()) throw LineError{"'tap' needs a non-empty name"};
        ev.verb = ScriptVerb::Tap;
        ev.name = words[2];
    } else if (verb == "point") {
        ExpectArgs(words, 2, "X Y");
        ev.verb = ScriptVerb::Point;
        ev.x = float(Number(words[2], "point X", 0, 1));
        ev.y = float(Number(words[3], "point Y", 0, 1));
    } else if (verb == "wheel") {
        ExpectArgs(words, 3, "X Y STEPS");
        ev.verb = ScriptVerb::Wheel;
        ev.x = float(Number(words[2], "wheel X", 0, 1));
        ev.y = float(Number(words[3], "wheel Y", 0, 1));
        ev.steps = float(Number(words[4], "wheel STEPS", -1000, 1000));
    } else if (verb == "key") {
        ExpectArgs(words, 2, "NAME down|up");
        // A key name is checked while parsing, so a misspelt one fails at load with its line
        // number; a tap name is only checked for being non-empty.
        if (!Input::IsKeyName(words[2])) throw LineError{"unknown key name '" + words[2] + "'"};
        ev.verb = ScriptVerb::Key;
        ev.name = words[2];
        ev.down = DownOrUp(words[3], verb);
    } else if (verb == "stick") {
        ExpectArgs(words, 2, "H V");
        ev.verb = ScriptVerb::Stick;
        ev.x = float(Number(words[2], "stick H", -1, 1));
        ev.y = float(Number(words[3], "stick V", -1, 1));
    } else if (verb == "fire") {
        ExpectArgs(words, 1, "down|up");
        ev.verb = ScriptVerb::Fire;
        ev.down = DownOrUp(words[2], verb);
    } else {
        throw LineError{"unknown verb '" + verb + "'"};
    }
    return ev;
}
}  // namespace

std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Left in place, the mark would stick to the first word and the time would not parse as a
        // number.
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // editors' BOM
        try {
            std::vector<std::string> words = Tokenize(line);
            // Blank and comment-only lines give no event but have been counted already, so
            // reported line numbers match the file.
            if (words.empty()) continue;
            ScriptEvent ev = ParseLine(words);
            ev.line = lineNo;
            events.push_back(std::move(ev));
        } catch (const LineError& e) {
            throw ContentError(fileName + ":" + std::to_string(lineNo) + ": " + e.message);
        }
    }
    // ScriptPlayer::Due stops at the first event that is not due yet, so it relies on this order.
    // Lines at times 2, 1, 1 come out as the second, the third, then the first, each keeping its
    // own line number.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

std::vector<ScriptEvent> LoadInputScript(const std::string& path) {
    if (path.empty()) throw ContentError("input script: empty file name");
    // Opened without blocking, so a FIFO is refused below instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw ContentError(path + ": cannot read input script: " + std::strerror(errno));
    struct stat st {};
    // Holds the first failure as text, taken from errno before close() can change it. Once it is
    // set, nothing more is read, and the error is thrown only after the descriptor is closed.
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        problem = "is a folder, not a file";
    else if (!S_ISREG(st.st_mode))
        problem = "is not a regular file";
    std::string text;
    char buf[16384];
    while (problem.empty()) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal may interrupt the read before any data arrives; that is no failure, so it is
        // tried again. A result of 0 is the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) problem = std::strerror(errno);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!problem.empty()) throw ContentError(path + ": cannot read input script: " + problem);
    return ParseInputScript(text, path);
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : m_events(std::move(events)) {}

// With events at 0.5, 1, 1 and 2, Due(1) returns the first three and moves the cursor to the last;
// calling Due(1) again returns nothing. A long frame therefore gets all the events it passed over
// at once, and an earlier t never replays any.
std::vector<ScriptEvent> ScriptPlayer::Due(double t) {
    constexpr double kSlack = 1e-6;
    std::vector<ScriptEvent> due;
    while (m_next < m_events.size() && m_events[m_next].time <= t + kSlack) due.push_back(m_events[m_next++]);
    return due;
}

}  // namespace ls
