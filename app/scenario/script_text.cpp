/*
 * Spells names and values for script messages and finds the name a mistyped word was probably
 * meant to be. unknown() puts its text in front of suggestion(), which asks nearest() for one
 * close candidate and otherwise lists the names or says where to find them. nearest() ranks the
 * candidates by the edit distance computed here. Nothing is kept between calls.
 */
#include "app/scenario/script_text.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "engine/reflect/value.h"

namespace scenario {

bool text_matches(std::string_view actual, std::string_view expected) {
    return engine::reflect::matches(engine::reflect::Value::of_text(std::string(actual)), expected);
}

std::string quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string named(std::string_view s) {
    return "'" + std::string(s) + "'";
}

std::string as_written(std::string_view s) {
    // A '#' forces quotes only at the front, so a#b stays bare; an empty string is quoted because
    // it would otherwise vanish from the line.
    const bool bare =
        !s.empty() && s.front() != '#' && s.find_first_of(" \t\"\\") == std::string_view::npos;
    if (bare) {
        return std::string(s);
    }
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

namespace {

char fold(char c) {
    // tolower() is undefined for negative values, which a plain char can hold, hence the cast.
    // Folding goes byte by byte.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of neighbours ("Vertcial") each count one.
std::size_t distance(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // One flat table, row by row: d[at(i, j)] is the cost of turning the first i letters of a into
    // the first j of b.
    std::vector<std::size_t> d((n + 1) * (m + 1));
    const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
    for (std::size_t i = 0; i <= n; ++i) {
        d[at(i, 0)] = i;
    }
    for (std::size_t j = 0; j <= m; ++j) {
        d[at(0, j)] = j;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t cost = fold(a[i - 1]) == fold(b[j - 1]) ? 0 : 1;
            std::size_t best =
                std::min({d[at(i - 1, j)] + 1, d[at(i, j - 1)] + 1, d[at(i - 1, j - 1)] + cost});
            // "ci" against "ic" costs 1 here instead of two substitutions. Testing i and j first
            // keeps the unsigned indices from wrapping below zero.
            if (i > 1 && j > 1 && fold(a[i - 1]) == fold(b[j - 2]) &&
                fold(a[i - 2]) == fold(b[j - 1])) {
                best = std::min(best, d[at(i - 2, j - 2)] + 1);
            }
            d[at(i, j)] = best;
        }
    }
    return d[at(n, m)];
}

}  // namespace

std::string nearest(std::string_view word, const std::vector<std::string>& candidates) {
    // A third of the word may be wrong, at least two letters: "Vertcal",
    // "Mainmenu" for "MainMenu", "escpae".
    const std::size_t allowed = std::max<std::size_t>(2, word.size() / 3);
    std::string best;
    // Starting one above the limit lets the single '<' both reject distant names and keep the
    // first of equals. For "Vertcal", 7 / 3 gives 2, so only distances up to 2 pass.
    std::size_t best_distance = allowed + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t d = distance(word, candidate);
        if (d < best_distance) {
            best_distance = d;
            best = candidate;
        }
    }
    return best;
}

std::string suggestion(std::string_view word, const std::vector<std::string>& candidates,
                       std::string_view plural, std::string_view listed_by) {
    if (const std::string near = nearest(word, candidates); !near.empty()) {
        return " (did you mean " + as_written(near) + "?)";
    }
    constexpr std::size_t k_most_listed = 12;
    // Twelve names are still written out; thirteen are replaced by the pointer, provided listed_by
    // is given.
    if (!listed_by.empty() && candidates.size() > k_most_listed) {
        return " (" + std::string(plural) + " are listed by " + std::string(listed_by) + ")";
    }
    std::string all;
    for (const std::string& candidate : candidates) {
        all += (all.empty() ? "" : ", ") + as_written(candidate);
    }
    return " (" + std::string(plural) + ": " + all + ")";
}

std::string unknown(std::string_view what, std::string_view word,
                    const std::vector<std::string>& candidates, std::string_view plural,
                    std::string_view listed_by) {
    return "unknown " + std::string(what) + " " + named(word) +
           suggestion(word, candidates, plural, listed_by);
}

}  // namespace scenario
