/*
 * Turns script text into a list of commands and stops at the first line that is wrong.
 * parse_script_file() reads a regular file of bounded size and hands its text to parse_script(),
 * which cuts it into lines; each line then passes through tokenize(), parse_command(),
 * parse_args() and check_arg(), which fill in one Command. Below parse_script() an error travels
 * back as a string, empty meaning success, and gets its line number in error_at(). The command
 * table is needed from the tokenizer on, because it decides whether a '#' opens a comment. One
 * ParseState serves all lines of a script.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "app/game_parts.h"
#include "app/scenario/command_row.h"
#include "app/scenario/input_names.h"
#include "app/scenario/script.h"
#include "app/scenario/script_text.h"
#include "engine/scene/scene_catalogue.h"

namespace scenario {
namespace {

// One argument with its quotes and escapes already removed, so the text alone no longer shows
// whether any piece of it was quoted.
struct Token {
    std::string text;
    bool quoted = false;  // "#1" in quotes is a scene name, not a build index
};

// On an unterminated quote `tokens` is emptied and only `error` counts.
struct Tokenized {
    std::vector<Token> tokens;
    std::size_t code_end = 0;  // where the comment starts, or the line length
    std::string error;
};

// '\r' counts as blank, so CRLF scripts read the same as LF ones.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// "load #1" and "expect scene #1" spell a build index with the '#' that
// otherwise opens a comment at the start of a word. Only the first argument
// of a command whose first argument is a scene, and only with a digit right
// after the '#', counts as an index, so "frames 5 #1 second" still reads as
// a comment.
bool at_index_slot(const std::vector<Token>& tokens, const CommandTable& table) {
    // Verbs have one or two words, so the slot can only follow one or two tokens. After `load A`
    // the lookup is for "load A", not "load", so a `#2` behind it starts a comment.
    if (tokens.empty() || tokens.size() > 2) {
        return false;
    }
    const std::string verb =
        tokens.size() == 1 ? tokens[0].text : tokens[0].text + " " + tokens[1].text;
    const CommandSpec* row = table.find(verb);
    return row && !row->args.empty() && row->args.front().kind == Arg::scene;
}

// Walks the line once: each round skips blanks, then either ends at a comment or collects one
// word. The words collected so far are what decides how the next '#' reads.
Tokenized tokenize(std::string_view line, const CommandTable& table) {
    Tokenized out;
    out.code_end = line.size();
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i])) {
            ++i;
        }
        // Trailing blanks end here, which keeps the reads of line[i] below in range.
        if (i == line.size()) {
            break;
        }
        // A '#' inside a word is part of it: `CLASS#N` paths are written bare.
        if (line[i] == '#' &&
            (!at_index_slot(out.tokens, table) || i + 1 == line.size() || !is_digit(line[i + 1]))) {
            // parse_script() cuts the command's source text at this index, so a '#' inside a word
            // or quotes does not shorten it.
            out.code_end = i;
            break;
        }
        Token token;
        while (i < line.size() && !is_space(line[i])) {
            const char c = line[i++];
            if (c != '"') {
                token.text += c;
                continue;
            }
            // Quoted and bare pieces glue into one argument, as in a shell.
            const std::size_t opened = i;
            token.quoted = true;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // The bound test matters for a backslash that is the last character of the line:
                // it is kept as text and the quote then counts as unterminated.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                    continue;
                }
                // Any other backslash stays literal so Windows-ish paths survive.
                token.text += q;
            }
            if (!closed) {
                out.tokens.clear();
                // `opened` is the index just after the quote, which is the quote's own column
                // counted from 1: a quote that starts the line gives column 1.
                out.error = "unterminated quote (opened at column " + std::to_string(opened) + ")";
                return out;
            }
        }
        out.tokens.push_back(std::move(token));
    }
    return out;
}

// Returns a view into the caller's text, empty when all of it is blank; the text must outlive the
// view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_space(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A number that is well formed but too large is kept apart from text that is no number, so that
// each gets its own message.
enum class Parsed { ok, malformed, out_of_range };

// Store values and key codes are 32-bit, so anything wider is refused here
// rather than silently wrapped by the runner.
Parsed parse_whole(std::string_view s, double& value) {
    long long v = 0;
    const char* end = s.data() + s.size();
    const auto [stop, ec] = std::from_chars(s.data(), end, v);
    // On overflow from_chars still moves `stop` past all the digits. Twenty nines are therefore
    // out of range, while twenty nines followed by an 'x' are malformed.
    if (ec == std::errc::result_out_of_range && stop == end) {
        return Parsed::out_of_range;
    }
    // The whole text has to be used: `12x` stops early and is refused. Empty text and a leading
    // '+' fail too, since from_chars accepts neither.
    if (ec != std::errc{} || stop != end) {
        return Parsed::malformed;
    }
    if (v < INT_MIN || v > INT_MAX) {
        return Parsed::out_of_range;
    }
    // A double holds every 32-bit integer exactly, so nothing is lost. `value` is left untouched
    // on the failing paths.
    value = static_cast<double>(v);
    return Parsed::ok;
}

// Follows the same contract as parse_whole(): all of the text must be used, and `value` is written
// only on success. Exponents are accepted, so `1e-3` is 0.001 and `1e999` is out of range.
Parsed parse_decimal(std::string_view s, double& value) {
    double v = 0;
    const char* end = s.data() + s.size();
    const auto [stop, ec] = std::from_chars(s.data(), end, v);
    if (ec == std::errc::result_out_of_range && stop == end) {
        return Parsed::out_of_range;
    }
    // from_chars takes "inf" and "nan", which no timing or comparison wants.
    if (ec != std::errc{} || stop != end || !std::isfinite(v)) {
        return Parsed::malformed;
    }
    value = v;
    return Parsed::ok;
}

// Compares `word` with each piece between the bars, case included. With "a|b" and `b`, the first
// round compares "a" and drops "a|"; the second finds no bar, so substr() takes the rest, "b", and
// matches.
bool is_choice(std::string_view choices, std::string_view word) {
    while (true) {
        const std::size_t bar = choices.find('|');
        if (choices.substr(0, bar) == word) {
            return true;
        }
        if (bar == std::string_view::npos) {
            return false;
        }
        choices.remove_prefix(bar + 1);
    }
}

// Called only after a scene lookup has failed, to feed the suggestion in the message.
std::vector<std::string> scene_names(const engine::SceneCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const auto& entry : catalogue.entries()) {
        names.push_back(entry.name);
    }
    return names;
}

std::string arity_error(std::string_view verb, std::string_view usage, std::size_t got,
                        bool too_many) {
    std::string message = "wrong number of arguments for " + named(verb) + " (got " +
                          std::to_string(got) + "); usage: " + std::string(usage);
    // Too many arguments often means a name with a space was written bare and split in two.
    if (too_many) {
        message += " (quote arguments that contain spaces)";
    }
    return message;
}

// Checks one argument and records its numeric value; returns what is wrong,
// or nothing.
std::string check_arg(std::string_view verb, const ArgSpec& spec, const Token& token,
                      Command& command, bool& has_number, const ParseState& state) {
    const std::string& s = token.text;
    const std::string label(spec.label);
    const std::string what = named(verb) + " needs ";
    // Words a parse result as an error; Parsed::ok gives the empty string, which means no error.
    const auto number = [&](Parsed parsed, const char* kind) -> std::string {
        if (parsed == Parsed::out_of_range) {
            return named(verb) + " " + label + " is out of range, got " + named(s);
        }
        if (parsed == Parsed::malformed) {
            return what + kind + " for " + label + ", got " + named(s);
        }
        return {};
    };
    double value = 0;
    std::string error;
    // Cases that return directly store no number. Those that break go on to the shared code after
    // the switch, which does.
    switch (spec.kind) {
        case Arg::text:
            return {};
        case Arg::name:
            return s.empty() ? what + "a non-empty " + label : std::string();
        case Arg::whole:
            error = number(parse_whole(s, value), "a whole number");
            break;
        case Arg::count:
        case Arg::frames: {
            Parsed parsed = parse_whole(s, value);
            // A negative count parses well but has the wrong form, so it is reported as needing a
            // number >= 0, not as out of range.
            if (parsed == Parsed::ok && value < 0) {
                parsed = Parsed::malformed;
            }
            error = number(parsed, "a whole number >= 0");
            // The limit is tested only once the text has parsed, and exactly k_max_frames still
            // passes.
            if (error.empty() && spec.kind == Arg::frames &&
                value > static_cast<double>(k_max_frames)) {
                error = named(verb) + " runs at most " + std::to_string(k_max_frames) +
                        " frames a line, got " + named(s);
            }
            break;
        }
        case Arg::decimal:
            error = number(parse_decimal(s, value), "a number");
            break;
        case Arg::non_negative: {
            Parsed parsed = parse_decimal(s, value);
            if (parsed == Parsed::ok && value < 0) {
                parsed = Parsed::malformed;
            }
            error = number(parsed, "a number >= 0");
            break;
        }
        case Arg::choice:
            return is_choice(spec.choices, s)
                       ? std::string()
                       : what + std::string(spec.choices) + ", got " + named(s);
        case Arg::scene: {
            const auto& catalogue = *state.scenes;
            // A quoted "#3" is looked up as a scene name; only a bare one goes on to be read as an
            // index.
            if (token.quoted || s.empty() || s.front() != '#') {
                if (s.empty()) {
                    return what + "a non-empty " + label + " or #INDEX";
                }
                return catalogue.find(s)
                           ? std::string()
                           : unknown("scene", s, scene_names(catalogue), "scenes", "--list-scenes");
            }
            double index = 0;
            // The tokenizer looked at just one digit after the '#', so `#3x` gets this far and is
            // refused here, as is an index too large for an int.
            if (parse_whole(std::string_view(s).substr(1), index) != Parsed::ok || index < 0) {
                return what + "a build index (a whole number >= 0) after '#', got " + named(s);
            }
            // parse_whole() has kept the value within int, so the cast is exact. The index goes to
            // build_index and leaves `number` alone.
            command.build_index = static_cast<int>(index);
            if (!catalogue.find(command.build_index)) {
                return "no scene has build index " + std::to_string(command.build_index) +
                       " (see --list-scenes)";
            }
            return {};
        }
        case Arg::member: {
            // The search for a '.' comes first, so front() and back() are never called on an empty
            // string. `A.b.c` passes; `.b` and `A.` do not.
            const bool ok = s.find('.') != std::string::npos && s.front() != '.' && s.back() != '.';
            return ok ? std::string() : what + label + " (a name, a '.', a name), got " + named(s);
        }
        case Arg::key: {
            int code = 0;
            if (!parse_key(s, code, error)) {
                return error;
            }
            value = code;
            break;
        }
        case Arg::axis: {
            // An axis name gives no number, which leaves `number` free for a later argument of the
            // same line.
            if (find_axis(s)) {
                return {};
            }
            std::vector<std::string> names;
            for (const AxisName& a : axis_names()) {
                names.push_back(a.name);
            }
            return unknown("axis", s, names, "axes");
        }
    }
    // The first numeric argument wins: a later one is still checked, but its value can be read
    // only from `args`.
    if (error.empty() && !has_number) {
        command.number = value;
        has_number = true;
    }
    return error;
}

// Checks the count, then each argument, then the row's own check if it has one, which can thus
// rely on arguments that are valid one by one.
std::string parse_args(const CommandSpec& row, const std::vector<Token>& args, Command& command,
                       ParseState& state) {
    std::size_t least = 0;
    std::size_t most = 0;
    // `least` counts the required specs and `most` all of them, so one required and one optional
    // spec allow 1 to 2 arguments. An any_more spec has to come last, because adding 1 to SIZE_MAX
    // would wrap to 0.
    for (const ArgSpec& spec : row.args) {
        least += spec.need == Need::one ? 1 : 0;
        most = spec.need == Need::any_more ? SIZE_MAX : most + 1;
    }
    if (args.size() < least || args.size() > most) {
        return arity_error(row.verb, row.usage, args.size(), args.size() > most);
    }
    bool has_number = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Arguments beyond the specs are checked against the last one: with two specs, the third
        // and fourth argument use the second. A row without specs allows no arguments, so size() -
        // 1 is not reached for it.
        const ArgSpec& spec = row.args[std::min(i, row.args.size() - 1)];
        if (std::string error = check_arg(row.verb, spec, args[i], command, has_number, state);
            !error.empty()) {
            return error;
        }
    }
    return row.check ? row.check(command, state) : std::string();
}

// The words that may follow a group word ("expect", "ads"), for hints.
std::vector<std::string> second_words(std::string_view group, const CommandTable& table) {
    std::vector<std::string> words;
    // The added space keeps a group from claiming a longer first word that merely begins with the
    // same letters.
    const std::string prefix = std::string(group) + " ";
    for (const CommandSpec* row : table.rows()) {
        if (row->verb.starts_with(prefix)) {
            words.emplace_back(row->verb.substr(prefix.size()));
        }
    }
    return words;
}

// `bare_row` is the row whose verb is the group word alone, or null. Its choices are listed too,
// as they stand where a second word would. Callers have checked is_group(), so at least one word
// precedes the ", or".
std::string group_hint(std::string_view group, const CommandSpec* bare_row,
                       const CommandTable& table) {
    std::string hint;
    for (const std::string& word : second_words(group, table)) {
        hint += (hint.empty() ? "" : ", ") + word;
    }
    if (bare_row && !bare_row->args.empty() && bare_row->args[0].kind == Arg::choice) {
        hint += ", or " + std::string(bare_row->args[0].label) + " " +
                std::string(bare_row->args[0].choices);
    }
    return std::string(group) + " takes: " + hint;
}

// Whether `word` begins two-word commands ("expect", "ads").
bool is_group(std::string_view word, const CommandTable& table) {
    const auto& rows = table.rows();
    return std::any_of(rows.begin(), rows.end(), [word](const CommandSpec* row) {
        // The size test keeps the index below in range, and the test for a space stops `exp` from
        // passing as a group because of "expect field".
        return row->verb.size() > word.size() && row->verb.starts_with(word) &&
               row->verb[word.size()] == ' ';
    });
}

// Finds the row, preferring a two-word verb, and leaves the rest of the tokens as arguments.
// `expect field A.b < 3` uses up two words and `frames 10` one. `tokens` must not be empty;
// parse_script() skips blank lines.
std::string parse_command(const std::vector<Token>& tokens, Command& command, ParseState& state) {
    const CommandTable& table = *state.commands;
    const std::string& first = tokens[0].text;
    const bool group = is_group(first, table);
    const CommandSpec* row = nullptr;
    std::size_t verb_words = 1;
    if (group && tokens.size() >= 2) {
        row = table.find(first + " " + tokens[1].text);
        verb_words = 2;
    }
    const CommandSpec* bare_row = table.find(first);
    if (!row) {
        row = bare_row;
        verb_words = 1;
    }
    if (!row) {
        if (group) {
            if (tokens.size() < 2) {
                return named(first) + " needs a second word (" + group_hint(first, nullptr, table) +
                       ")";
            }
            const std::string& second = tokens[1].text;
            std::string message = "unknown command " + named(first + " " + second) + " (" +
                                  group_hint(first, nullptr, table);
            // Only this group's second words are candidates, so the hint stays within the group.
            if (const std::string near = nearest(second, second_words(first, table));
                !near.empty()) {
                message += "; did you mean " + first + " " + near + "?";
            }
            return message + ")";
        }
        std::vector<std::string> words;
        for (const CommandSpec* r : table.rows()) {
            // Just the first word of each verb is compared, so `expct field` can be matched with
            // `expect`. Without a space find() gives npos and the whole verb is taken.
            words.emplace_back(r->verb.substr(0, r->verb.find(' ')));
        }
        if (const std::string near = nearest(first, words); !near.empty()) {
            return "unknown command " + named(first) + " (did you mean " + near + "?)";
        }
        return "unknown command " + named(first) + " (--script-help lists the language)";
    }
    command.spec = row;
    const std::vector<Token> args(tokens.begin() + static_cast<std::ptrdiff_t>(verb_words),
                                  tokens.end());
    // The command keeps the bare text; the tokens go on to parse_args(), where an index is told
    // from a quoted name.
    for (const Token& token : args) {
        command.args.push_back(token.text);
    }
    // A group word that is a command of its own ("ads KIND EVENT") takes a
    // word it does not know as an unknown command of the group.
    if (group && verb_words == 1) {
        if (args.empty()) {
            return named(first) + " needs a second word (" + group_hint(first, row, table) + ")";
        }
        // front() needs the row to have an argument spec, so a group word with a row of its own
        // must declare at least one.
        const ArgSpec& lead = row->args.front();
        if (lead.kind == Arg::choice && !is_choice(lead.choices, args[0].text)) {
            return "unknown command " + named(first + " " + args[0].text) + " (" +
                   group_hint(first, row, table) + ")";
        }
    }
    return parse_args(*row, args, command, state);
}

ParseError error_at(int line, const std::string& message) {
    return ParseError{line, "line " + std::to_string(line) + ": " + message};
}

}  // namespace

// Rounds up, so a part of a frame costs a whole one: 0.05 s at 0.02 s is 2.5 and gives 3. `dt`
// must be above 0 and the quotient must fit a long.
long frames_for(double seconds, double dt) {
    // The tolerance keeps 1 s at 1/60 s from becoming 61 frames.
    return static_cast<long>(std::ceil(seconds / dt - 1e-9));
}

// A Command without a row, such as a default-made one, answers "?", so callers need no null test.
std::string_view Command::verb() const {
    return spec ? spec->verb : std::string_view("?");
}

// Drops the quoting marks, so `"#1"` and `#1` look alike in the result. An empty result can be a
// blank line or a failure; only `error` tells them apart.
std::vector<std::string> tokenize_line(std::string_view line, const CommandTable& commands,
                                       std::string* error) {
    Tokenized tokenized = tokenize(line, commands);
    if (error != nullptr) {
        *error = tokenized.error;
    }
    std::vector<std::string> out;
    out.reserve(tokenized.tokens.size());
    for (Token& token : tokenized.tokens) {
        out.push_back(std::move(token.text));
    }
    return out;
}

std::variant<Script, ParseError> parse_script(std::string_view text, const app::GameParts& game) {
    // Editors on Windows like to prepend a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Script script;
    ParseState state;
    state.commands = &game.commands;
    state.scenes = &game.scenes;
    state.classes = &game.classes;
    int line_number = 0;
    std::size_t pos = 0;
    // The text after the last newline is a line too, even if empty, hence `<=` and the size() + 1
    // that ends the loop. For "a\nb" `pos` goes 0, 2, 4 and stops, as the size is 3.
    while (pos <= text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const std::string_view line = text.substr(
            pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++line_number;
        const Tokenized tokenized = tokenize(line, game.commands);
        if (!tokenized.error.empty()) {
            return error_at(line_number, tokenized.error);
        }
        // Blank and comment lines have been counted already, so reported numbers match the file.
        if (tokenized.tokens.empty()) {
            continue;
        }
        Command command;
        command.line = line_number;
        command.source = std::string(trim(line.substr(0, tokenized.code_end)));
        if (std::string error = parse_command(tokenized.tokens, command, state); !error.empty()) {
            return error_at(line_number, error);
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::variant<Script, ParseError> parse_script_file(const std::filesystem::path& file,
                                                   const app::GameParts& game) {
    const auto refused = [&](const std::string& reason) {
        return ParseError{0, "cannot read " + file.string() + ": " + reason};
    };
    // Non-blocking, so a FIFO named as a script cannot hold the open until a
    // writer turns up; then only a regular file of bounded size is read, so
    // /dev/zero cannot grow the text until memory runs out.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return refused(std::strerror(errno));
    }
    // Closes the descriptor on every return below. It is made only after the open succeeded, so it
    // never holds -1.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        return refused(std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        const char* kind = S_ISDIR(info.st_mode)    ? "a directory"
                           : S_ISFIFO(info.st_mode) ? "a pipe"
                           : S_ISCHR(info.st_mode)  ? "a device"
                           : S_ISSOCK(info.st_mode) ? "a socket"
                                                    : "something else";
        return refused(std::string("not a regular file (it is ") + kind + ")");
    }
    const std::string too_big =
        "larger than the " + std::to_string(k_max_script_bytes / 1024) + " KiB a script may be";
    // st_size is signed, so a negative value is ruled out before the cast. A file of exactly the
    // limit passes.
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > k_max_script_bytes) {
        return refused(too_big);
    }
    std::string text;
    std::array<char, 4096> buffer{};
    while (true) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            return refused(std::strerror(errno));
        }
        // A short read is normal; only 0 marks the end of the file.
        if (got == 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (text.size() > k_max_script_bytes) {
            // Checked after each piece, so the text never exceeds the limit by more than one
            // buffer.
            return refused(too_big);
        }
    }
    // Each Command owns copies of its strings, so the script may outlive `text`.
    return parse_script(text, game);
}

}  // namespace scenario
