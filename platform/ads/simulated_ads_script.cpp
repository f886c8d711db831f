// The "ads" verb of scenario files (see simulated_ad_networks.h).

#include <algorithm>
#include <cmath>

#include "platform/ads/simulated_ad_networks.h"

namespace av {
namespace {

using Json = nlohmann::json;

bool is_ad_name(const std::string& name) {
    const auto& names = SimulatedAdNetworks::ad_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Sets the keys given in `j` on `fill`; returns what is wrong, empty when fine.
std::string apply_fill(const Json& j, AdFill& fill) {
    if (!j.is_object()) return "a fill must be an object";
    for (const auto& item : j.items()) {
        // Named references, not a structured binding: the lambdas below capture them.
        const std::string& key = item.key();
        const Json& value = item.value();
        auto flag = [&](bool& out) {
            if (!value.is_boolean()) return "\"" + key + "\" takes true or false";
            out = value.get<bool>();
            return std::string();
        };
        auto text = [&](std::string& out) {
            if (!value.is_string()) return "\"" + key + "\" takes a text";
            out = value.get<std::string>();
            return std::string();
        };
        auto number = [&](double& out, bool non_negative) {
            // The type is tested first because get<double>() throws on a non-number. A delay of -1
            // is refused, while a reward_amount of -1 passes.
            if (!value.is_number() || !std::isfinite(value.get<double>()) ||
                (non_negative && value.get<double>() < 0.0)) {
                return "\"" + key + "\" takes a " + (non_negative ? "number of at least 0" : "number");
            }
            out = value.get<double>();
            return std::string();
        };
        std::string error;
        if (key == "fill") {
            error = flag(fill.fill);
        } else if (key == "delay") {
            error = number(fill.delay_seconds, true);
        } else if (key == "error") {
            error = text(fill.error);
        } else if (key == "valid") {
            error = flag(fill.valid);
        } else if (key == "server_validates") {
            error = flag(fill.server_validates);
        } else if (key == "reward_type") {
            error = text(fill.reward_type);
        } else if (key == "reward_amount") {
            error = number(fill.reward_amount, false);
        } else {
            error = "unknown fill key \"" + key + "\"";
        }
        // Stops at the first bad key. Keys already read have changed fill by then, so the caller
        // passes a copy.
        if (!error.empty()) return error;
    }
    return {};
}

// Duplicates stay, so two visible ads of one name must be listed twice to match.
Json sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return Json(names);
}

// Needs an array that passed all_strings, since get<std::string>() throws on any other type.
std::vector<std::string> names_in(const Json& j) {
    std::vector<std::string> out;
    for (const Json& e : j) out.push_back(e.get<std::string>());
    return out;
}

// True for an empty array too, so "visible": [] checks that no ad is visible.
bool all_strings(const Json& j) {
    return j.is_array() && std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_string(); });
}

}  // namespace

// Validates the step's shape, then dispatches on its single key. A malformed step comes back as an
// error text; a well-formed one whose expectation fails returns empty and shows up as a check with
// ok false.
std::string SimulatedAdNetworks::run_script(const Json& step, std::vector<AdScriptCheck>& checks) {
    static const char* const kVerbs = "configure, close, finish, skip, fail, leave, click, visible or calls";
    if (!step.is_object() || step.size() != 1) return std::string("takes an object with one of ") + kVerbs;
    const std::string verb = step.begin().key();
    const Json& arg = step.begin().value();

    if (verb == "configure") {
        if (!arg.is_object()) return "configure takes {NAME or \"all\": fill}";
        // "all" first, so that names given beside it override it.
        std::vector<std::string> targets;
        // items() walks the keys in sorted order, where "admob.banner" precedes "all"; without
        // this separate push, the "all" fill would be applied over that name.
        if (arg.contains("all")) targets.push_back("all");
        for (const auto& [name, fill] : arg.items()) {
            if (name == "all") continue;
            // Names are all checked before the first configure call, so an unknown one changes
            // nothing.
            if (!is_ad_name(name)) return "configure: unknown ad \"" + name + "\"";
            targets.push_back(name);
        }
        for (const std::string& name : targets) {
            const std::vector<std::string> names = name == "all" ? ad_names() : std::vector<std::string>{name};
            for (const std::string& n : names) {
                // With {"all": {"delay": 2}, "admob.banner": {"fill": false}}, the banner's second
                // pass reads back the delay of 2 and ends with delay 2 and fill false. Working on
                // a copy keeps a fill with a bad key from being stored half-applied.
                AdFill fill = fill_of(n);
                if (std::string e = apply_fill(arg[name], fill); !e.empty()) return "configure \"" + name + "\": " + e;
                configure(n, fill);
            }
        }
        return {};
    }

    static const std::pair<const char*, AdEnding> kEndings[] = {
        {"close", AdEnding::Close}, {"finish", AdEnding::Finish}, {"skip", AdEnding::Skip},
        {"fail", AdEnding::Fail},   {"leave", AdEnding::Leave},
    };
    const auto ending = std::find_if(std::begin(kEndings), std::end(kEndings),
                                     [&](const auto& e) { return verb == e.first; });
    if (ending != std::end(kEndings) || verb == "click") {
        if (!arg.is_string() || !is_ad_name(arg.get<std::string>())) return verb + " takes an ad name";
        const std::string name = arg.get<std::string>();
        // For click, ending is the table's end and must not be dereferenced; the conditional reads
        // it only for the ending verbs.
        const bool done = verb == "click" ? click(name) : end_shown(name, ending->second);
        const Json wanted = verb == "click" ? "a visible ad" : "an ad on screen";
        // A miss is a failed check, not a step error: closing an ad that is not up gives expected
        // "an ad on screen" and actual "none".
        checks.push_back({verb + " " + name, wanted, done ? wanted : Json("none"), done});
        return {};
    }

    if (verb == "visible" || verb == "calls") {
        if (!all_strings(arg)) return verb + " takes an array of texts";
        if (verb == "visible") {
            const Json expected = sorted(names_in(arg));
            const Json actual = sorted(visible());
            checks.push_back({"visible", expected, actual, expected == actual});
        } else {
            // Taking empties the record, so it happens only after the argument is validated; a
            // malformed step leaves the calls for the next one. Order and repeats count in the
            // comparison.
            const Json actual = take_calls();
            checks.push_back({"calls", arg, actual, arg == actual});
        }
        return {};
    }
    return "unknown verb \"" + verb + "\"; use one of " + std::string(kVerbs);
}

}  // namespace av
