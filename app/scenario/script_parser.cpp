#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "app/scenario/script.h"

namespace scenario {
namespace {

struct Token {
    std::string text;
    bool quoted = false;  // "#1" in quotes is a scene name, not a build index
};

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

// '#' opens a comment anywhere outside quotes, yet "load #1" and
// "expect scene #1" spell a build index with it. Only that one argument
// position, and only with a digit right after the '#', counts as an index,
// so "frames 5 #1 second" still reads as a comment.
bool at_index_slot(const std::vector<Token>& tokens) {
    if (tokens.size() == 1) {
        return tokens[0].text == "load";
    }
    if (tokens.size() == 2) {
        return tokens[0].text == "expect" && tokens[1].text == "scene";
    }
    return false;
}

Tokenized tokenize(std::string_view line) {
    Tokenized out;
    out.code_end = line.size();
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && is_space(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            break;
        }
        Token token;
        if (line[i] == '#') {
            if (!at_index_slot(out.tokens) || i + 1 == line.size() || !is_digit(line[i + 1])) {
                out.code_end = i;
                break;
            }
            token.text += '#';
            ++i;
        }
        bool comment = false;
        while (i < line.size() && !is_space(line[i])) {
            const char c = line[i];
            if (c == '#') {
                comment = true;
                break;
            }
            ++i;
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
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    token.text += line[i++];
                    continue;
                }
                // Any other backslash stays literal so Windows-ish paths survive.
                token.text += q;
            }
            if (!closed) {
                out.tokens.clear();
                out.error = "unterminated quote (opened at column " + std::to_string(opened) + ")";
                return out;
            }
        }
        out.tokens.push_back(std::move(token));
        if (comment) {
            out.code_end = i;
            break;
        }
    }
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_space(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

enum class Parsed { ok, malformed, out_of_range };

// Store values and key codes are 32-bit, so anything wider is refused here
// rather than silently wrapped by the runner.
Parsed parse_whole(std::string_view s, double& value) {
    long long v = 0;
    const char* end = s.data() + s.size();
    const auto [stop, ec] = std::from_chars(s.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
        return Parsed::out_of_range;
    }
    if (ec != std::errc{} || stop != end) {
        return Parsed::malformed;
    }
    if (v < INT_MIN || v > INT_MAX) {
        return Parsed::out_of_range;
    }
    value = static_cast<double>(v);
    return Parsed::ok;
}

Parsed parse_decimal(std::string_view s, double& value) {
    double v = 0;
    const char* end = s.data() + s.size();
    const auto [stop, ec] = std::from_chars(s.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
        return Parsed::out_of_range;
    }
    // from_chars takes "inf" and "nan", which no timing or comparison wants.
    if (ec != std::errc{} || stop != end || !std::isfinite(v)) {
        return Parsed::malformed;
    }
    value = v;
    return Parsed::ok;
}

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

constexpr std::string_view ad_kinds = "banner|rectangle|interstitial|rewarded";
constexpr std::string_view ad_states = "none|loading|loaded|showing";

enum class Kind {
    name,          // non-empty free text: keys, classes, refs, paths
    text,          // any text, empty allowed
    whole,         // integer, any sign
    count,         // integer >= 0
    decimal,       // finite number
    non_negative,  // finite number >= 0
    positive,      // finite number > 0
    choice,        // one of `choices`
    scene,         // scene name or #INDEX
    member,        // CLASS.OP
};

struct ArgSpec {
    std::string_view label;
    Kind kind = Kind::text;
    std::string_view choices = {};
};

constexpr std::size_t unlimited = SIZE_MAX;

struct Form {
    Op op;
    std::string_view usage;
    std::size_t min_args;
    std::size_t max_args;  // arguments past `args` are free text
    std::vector<ArgSpec> args;
};

// expect field and ads KIND EVENT have their own shapes and are parsed by
// hand; everything else is described here.
const std::vector<Form>& forms() {
    static const std::vector<Form> table = {
        {Op::platform,
         "platform editor|desktop|android",
         1,
         1,
         {{"PLATFORM", Kind::choice, "editor|desktop|android"}}},
        {Op::set_int, "set-int KEY N", 2, 2, {{"KEY", Kind::name}, {"N", Kind::whole}}},
        {Op::set_string, "set-string KEY TEXT", 2, 2, {{"KEY", Kind::name}, {"TEXT"}}},
        {Op::boot, "boot", 0, 0, {}},
        {Op::load, "load SCENE | load #INDEX", 1, 1, {{"SCENE", Kind::scene}}},
        {Op::frames, "frames N", 1, 1, {{"N", Kind::count}}},
        {Op::seconds, "seconds S", 1, 1, {{"S", Kind::non_negative}}},
        {Op::frame_dt, "frame-dt S", 1, 1, {{"S", Kind::positive}}},
        {Op::time_scale, "time-scale X", 1, 1, {{"X", Kind::decimal}}},
        {Op::call, "call CLASS.OP [ARG]", 1, 2, {{"CLASS.OP", Kind::member}, {"ARG"}}},
        {Op::set, "set PATH VALUE", 2, 2, {{"PATH", Kind::name}, {"VALUE"}}},
        {Op::click, "click REF", 1, 1, {{"REF", Kind::name}}},
        {Op::key_down, "key-down CODE", 1, 1, {{"CODE", Kind::count}}},
        {Op::key_up, "key-up CODE", 1, 1, {{"CODE", Kind::count}}},
        {Op::axis, "axis NAME VALUE", 2, 2, {{"NAME", Kind::name}, {"VALUE", Kind::decimal}}},
        {Op::ads_fill, "ads fill on|off", 1, 1, {{"MODE", Kind::choice, "on|off"}}},
        {Op::ads_auto_close, "ads auto-close on|off", 1, 1, {{"MODE", Kind::choice, "on|off"}}},
        {Op::ads_rewarded_outcome,
         "ads rewarded-outcome earn|skip|fail-show",
         1,
         1,
         {{"OUTCOME", Kind::choice, "earn|skip|fail-show"}}},
        {Op::consent_accept_terms, "consent accept-terms", 0, 0, {}},
        {Op::consent_close, "consent close on|off", 1, 1, {{"MODE", Kind::choice, "on|off"}}},
        {Op::expect_scene,
         "expect scene NAME | expect scene #INDEX",
         1,
         1,
         {{"NAME", Kind::scene}}},
        {Op::expect_count,
         "expect count CLASS N",
         2,
         2,
         {{"CLASS", Kind::name}, {"N", Kind::count}}},
        {Op::expect_int, "expect int KEY N", 2, 2, {{"KEY", Kind::name}, {"N", Kind::whole}}},
        {Op::expect_string, "expect string KEY TEXT", 2, 2, {{"KEY", Kind::name}, {"TEXT"}}},
        {Op::expect_missing, "expect missing KEY", 1, 1, {{"KEY", Kind::name}}},
        {Op::expect_active,
         "expect active REF yes|no",
         2,
         2,
         {{"REF", Kind::name}, {"STATE", Kind::choice, "yes|no"}}},
        {Op::expect_field,
         "expect field PATH VALUE | expect field PATH < X | expect field PATH > X",
         2,
         3,
         {}},
        {Op::expect_text, "expect text REF TEXT", 2, 2, {{"REF", Kind::name}, {"TEXT"}}},
        {Op::expect_log, "expect log TEXT", 1, 1, {{"TEXT"}}},
        {Op::expect_no_log, "expect no-log TEXT", 1, 1, {{"TEXT"}}},
        {Op::expect_time_scale, "expect time-scale X", 1, 1, {{"X", Kind::decimal}}},
        {Op::expect_ad,
         "expect ad KIND none|loading|loaded|showing [POSITION]",
         2,
         3,
         {{"KIND", Kind::choice, ad_kinds}, {"STATE", Kind::choice, ad_states}, {"POSITION"}}},
        {Op::expect_ad_extra, "expect ad-extra KEY VALUE", 2, 2, {{"KEY", Kind::name}, {"VALUE"}}},
        {Op::expect_child_directed,
         "expect child-directed yes|no",
         1,
         1,
         {{"STATE", Kind::choice, "yes|no"}}},
        {Op::expect_toast, "expect toast TEXT", 1, 1, {{"TEXT"}}},
        {Op::expect_url, "expect url TEXT", 1, 1, {{"TEXT"}}},
        {Op::expect_dialog, "expect dialog TITLE", 1, 1, {{"TITLE"}}},
        {Op::expect_java,
         "expect java CLASS.METHOD [ARGS]",
         1,
         unlimited,
         {{"CLASS.METHOD", Kind::member}}},
        {Op::expect_sound,
         "expect sound CLASS N",
         2,
         2,
         {{"CLASS", Kind::name}, {"N", Kind::count}}},
        {Op::print_store, "print store", 0, 0, {}},
        {Op::print_log, "print log", 0, 0, {}},
        {Op::print_tree, "print tree", 0, 0, {}},
    };
    return table;
}

const Form* find_form(std::string_view verb) {
    for (const Form& form : forms()) {
        if (verb == op_name(form.op)) {
            return &form;
        }
    }
    return nullptr;
}

std::string in_quotes(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::string arity_error(std::string_view verb, std::string_view usage, std::size_t got,
                        bool too_many) {
    std::string message = "wrong number of arguments for " + in_quotes(verb) + " (got " +
                          std::to_string(got) + "); usage: " + std::string(usage);
    if (too_many) {
        message += " (quote arguments that contain spaces)";
    }
    return message;
}

// Checks one argument and records its numeric value; returns what is wrong,
// or nothing.
std::string check_arg(std::string_view verb, const ArgSpec& spec, const Token& token,
                      Command& command) {
    const std::string& s = token.text;
    const std::string what = in_quotes(verb) + " needs ";
    const auto number = [&](Parsed parsed, const char* kind) -> std::string {
        if (parsed == Parsed::out_of_range) {
            return in_quotes(verb) + " " + std::string(spec.label) + " is out of range, got " +
                   in_quotes(s);
        }
        if (parsed == Parsed::malformed) {
            return what + kind + " for " + std::string(spec.label) + ", got " + in_quotes(s);
        }
        return {};
    };
    double value = 0;
    std::string error;
    switch (spec.kind) {
        case Kind::text:
            return {};
        case Kind::name:
            return s.empty() ? what + "a non-empty " + std::string(spec.label) : std::string();
        case Kind::whole:
            error = number(parse_whole(s, value), "a whole number");
            break;
        case Kind::count: {
            Parsed parsed = parse_whole(s, value);
            if (parsed == Parsed::ok && value < 0) {
                parsed = Parsed::malformed;
            }
            error = number(parsed, "a whole number >= 0");
            break;
        }
        case Kind::decimal:
            error = number(parse_decimal(s, value), "a number");
            break;
        case Kind::non_negative: {
            Parsed parsed = parse_decimal(s, value);
            if (parsed == Parsed::ok && value < 0) {
                parsed = Parsed::malformed;
            }
            error = number(parsed, "a number >= 0");
            break;
        }
        case Kind::positive: {
            Parsed parsed = parse_decimal(s, value);
            if (parsed == Parsed::ok && !(value > 0)) {
                parsed = Parsed::malformed;
            }
            error = number(parsed, "a number > 0");
            break;
        }
        case Kind::choice:
            return is_choice(spec.choices, s)
                       ? std::string()
                       : what + std::string(spec.choices) + ", got " + in_quotes(s);
        case Kind::scene: {
            if (token.quoted || s.empty() || s.front() != '#') {
                return s.empty() ? what + "a non-empty " + std::string(spec.label) + " or #INDEX"
                                 : std::string();
            }
            double index = 0;
            if (parse_whole(std::string_view(s).substr(1), index) != Parsed::ok || index < 0) {
                return what + "a build index (a whole number >= 0) after '#', got " + in_quotes(s);
            }
            command.build_index = static_cast<int>(index);
            return {};
        }
        case Kind::member: {
            const bool ok = s.find('.') != std::string::npos && s.front() != '.' && s.back() != '.';
            return ok ? std::string()
                      : what + std::string(spec.label) + " (a name, a '.', a name), got " +
                            in_quotes(s);
        }
    }
    if (error.empty()) {
        command.number = value;
    }
    return error;
}

std::string parse_form(const Form& form, const std::vector<Token>& args, Command& command) {
    const char* verb = op_name(form.op);
    if (args.size() < form.min_args || args.size() > form.max_args) {
        return arity_error(verb, form.usage, args.size(), args.size() > form.max_args);
    }
    for (std::size_t i = 0; i < args.size() && i < form.args.size(); ++i) {
        if (std::string error = check_arg(verb, form.args[i], args[i], command); !error.empty()) {
            return error;
        }
    }
    return {};
}

// Two arguments compare for equality with raw text; three with "<" or ">"
// in the middle compare numerically.
std::string parse_expect_field(const Form& form, const std::vector<Token>& args, Command& command) {
    const char* verb = op_name(form.op);
    if (args.size() < 2 || args.size() > 3) {
        return arity_error(verb, form.usage, args.size(), args.size() > 3);
    }
    if (std::string error = check_arg(verb, {"PATH", Kind::name}, args[0], command);
        !error.empty()) {
        return error;
    }
    if (args.size() == 2) {
        command.args = {args[0].text, args[1].text};
        return {};
    }
    const std::string& relation = args[1].text;
    if (relation != "<" && relation != ">") {
        return in_quotes(verb) + " with three arguments needs '<' or '>' in the middle, got " +
               in_quotes(relation) + "; usage: " + std::string(form.usage);
    }
    command.compare = relation == "<" ? Compare::less : Compare::greater;
    if (std::string error = check_arg(verb, {"X", Kind::decimal}, args[2], command);
        !error.empty()) {
        return error;
    }
    command.args = {args[0].text, args[2].text};
    return {};
}

struct AdEvent {
    std::string_view name;
    std::string_view usage;
    std::vector<ArgSpec> args;
};

// args = KIND EVENT [ARGS]; KIND has already been recognised.
std::string parse_ads_event(const std::vector<Token>& args, Command& command) {
    static const std::vector<AdEvent> events = {
        {"loaded", "ads KIND loaded", {}},
        {"failed-to-load", "ads KIND failed-to-load MSG", {{"MSG"}}},
        {"opened", "ads KIND opened", {}},
        {"closed", "ads KIND closed", {}},
        {"earned", "ads KIND earned AMOUNT TYPE", {{"AMOUNT", Kind::decimal}, {"TYPE"}}},
        {"failed-to-show", "ads KIND failed-to-show MSG", {{"MSG"}}},
    };
    constexpr std::string_view event_names =
        "loaded|failed-to-load|opened|closed|earned|failed-to-show";
    const char* verb = op_name(Op::ads_event);
    if (args.size() < 2) {
        return arity_error(verb, "ads KIND EVENT [ARGS]", args.size(), false);
    }
    for (const AdEvent& event : events) {
        if (args[1].text != event.name) {
            continue;
        }
        const std::size_t extra = args.size() - 2;
        if (extra != event.args.size()) {
            return arity_error("ads " + args[0].text + " " + args[1].text, event.usage, extra,
                               extra > event.args.size());
        }
        for (std::size_t i = 0; i < extra; ++i) {
            if (std::string error = check_arg(verb, event.args[i], args[i + 2], command);
                !error.empty()) {
                return error;
            }
        }
        return {};
    }
    return in_quotes(verb) + " needs an EVENT " + std::string(event_names) + ", got " +
           in_quotes(args[1].text);
}

// The sub-words of a two-word command group, for "unknown command" hints.
std::string group_words(std::string_view group) {
    std::string words;
    const std::string prefix = std::string(group) + " ";
    for (const Form& form : forms()) {
        const std::string_view name = op_name(form.op);
        if (name.starts_with(prefix)) {
            words += (words.empty() ? "" : ", ") + std::string(name.substr(prefix.size()));
        }
    }
    return words;
}

std::string parse_command(const std::vector<Token>& tokens, Command& command) {
    const std::string& first = tokens[0].text;
    const bool group =
        first == "expect" || first == "ads" || first == "consent" || first == "print";
    const Form* form = nullptr;
    std::size_t verb_words = 1;
    if (!group) {
        form = find_form(first);
        if (form == nullptr) {
            return "unknown command " + in_quotes(first);
        }
    } else {
        std::string hint = group_words(first);
        if (first == "ads") {
            hint += ", or an ad kind: " + std::string(ad_kinds);
        }
        if (tokens.size() < 2) {
            return in_quotes(first) + " needs a second word: " + hint;
        }
        const std::string& second = tokens[1].text;
        form = find_form(first + " " + second);
        verb_words = 2;
        if (form == nullptr && first == "ads" && is_choice(ad_kinds, second)) {
            command.op = Op::ads_event;
            const std::vector<Token> args(tokens.begin() + 1, tokens.end());
            for (const Token& token : args) {
                command.args.push_back(token.text);
            }
            return parse_ads_event(args, command);
        }
        if (form == nullptr) {
            return "unknown command " + in_quotes(first + " " + second) + " (" + first +
                   " takes: " + hint + ")";
        }
    }
    command.op = form->op;
    const std::vector<Token> args(tokens.begin() + static_cast<std::ptrdiff_t>(verb_words),
                                  tokens.end());
    if (form->op == Op::expect_field) {
        return parse_expect_field(*form, args, command);
    }
    for (const Token& token : args) {
        command.args.push_back(token.text);
    }
    return parse_form(*form, args, command);
}

ParseError error_at(int line, const std::string& message) {
    return ParseError{line, "line " + std::to_string(line) + ": " + message};
}

}  // namespace

const char* op_name(Op op) {
    switch (op) {
        case Op::platform:
            return "platform";
        case Op::set_int:
            return "set-int";
        case Op::set_string:
            return "set-string";
        case Op::boot:
            return "boot";
        case Op::load:
            return "load";
        case Op::frames:
            return "frames";
        case Op::seconds:
            return "seconds";
        case Op::frame_dt:
            return "frame-dt";
        case Op::time_scale:
            return "time-scale";
        case Op::call:
            return "call";
        case Op::set:
            return "set";
        case Op::click:
            return "click";
        case Op::key_down:
            return "key-down";
        case Op::key_up:
            return "key-up";
        case Op::axis:
            return "axis";
        case Op::ads_fill:
            return "ads fill";
        case Op::ads_auto_close:
            return "ads auto-close";
        case Op::ads_rewarded_outcome:
            return "ads rewarded-outcome";
        case Op::ads_event:
            return "ads event";
        case Op::consent_accept_terms:
            return "consent accept-terms";
        case Op::consent_close:
            return "consent close";
        case Op::expect_scene:
            return "expect scene";
        case Op::expect_count:
            return "expect count";
        case Op::expect_int:
            return "expect int";
        case Op::expect_string:
            return "expect string";
        case Op::expect_missing:
            return "expect missing";
        case Op::expect_active:
            return "expect active";
        case Op::expect_field:
            return "expect field";
        case Op::expect_text:
            return "expect text";
        case Op::expect_log:
            return "expect log";
        case Op::expect_no_log:
            return "expect no-log";
        case Op::expect_time_scale:
            return "expect time-scale";
        case Op::expect_ad:
            return "expect ad";
        case Op::expect_ad_extra:
            return "expect ad-extra";
        case Op::expect_child_directed:
            return "expect child-directed";
        case Op::expect_toast:
            return "expect toast";
        case Op::expect_url:
            return "expect url";
        case Op::expect_dialog:
            return "expect dialog";
        case Op::expect_java:
            return "expect java";
        case Op::expect_sound:
            return "expect sound";
        case Op::print_store:
            return "print store";
        case Op::print_log:
            return "print log";
        case Op::print_tree:
            return "print tree";
    }
    return "?";
}

std::vector<std::string> tokenize_line(std::string_view line, std::string* error) {
    Tokenized tokenized = tokenize(line);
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

std::variant<Script, ParseError> parse_script(std::string_view text) {
    // Editors on Windows like to prepend a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    Script script;
    int boot_line = 0;
    int line_number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const std::string_view line = text.substr(
            pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        pos = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        ++line_number;
        const Tokenized tokenized = tokenize(line);
        if (!tokenized.error.empty()) {
            return error_at(line_number, tokenized.error);
        }
        if (tokenized.tokens.empty()) {
            continue;
        }
        Command command;
        command.line = line_number;
        command.source = std::string(trim(line.substr(0, tokenized.code_end)));
        if (std::string error = parse_command(tokenized.tokens, command); !error.empty()) {
            return error_at(line_number, error);
        }
        // The platform decides which services boot brings up; switching it
        // afterwards would leave a half-desktop, half-android game.
        if (command.op == Op::platform && boot_line != 0) {
            return error_at(line_number, "'platform' must come before 'boot' (line " +
                                             std::to_string(boot_line) + ")");
        }
        if (command.op == Op::boot && boot_line == 0) {
            boot_line = line_number;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::variant<Script, ParseError> parse_script_file(const std::filesystem::path& file) {
    const auto unreadable = [&](int code) {
        return ParseError{0, "cannot read " + file.string() + ": " + std::strerror(code)};
    };
    std::FILE* handle = std::fopen(file.c_str(), "rb");
    if (handle == nullptr) {
        return unreadable(errno);
    }
    std::string text;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), handle)) > 0) {
        text.append(buffer.data(), got);
    }
    // A directory opens fine on Linux and only fails on the first read.
    const bool failed = std::ferror(handle) != 0;
    const int code = errno;
    std::fclose(handle);
    if (failed) {
        return unreadable(code);
    }
    return parse_script(text);
}

}  // namespace scenario
