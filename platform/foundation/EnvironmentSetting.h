#pragma once

#include "foundation/FatalError.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace foundation {

// The value of an environment variable; none when it is unset.
std::optional<std::string_view> environmentValue(const std::string& variable);
// The line that refuses a variable's value: `NAME: "value" is not one of a, b`.
std::string environmentRefusal(const std::string& variable, std::string_view value, const std::string& takes);
// A whole number from `least` to `most`, written in decimal digits and nothing else.
std::optional<long long> wholeNumberBetween(std::string_view text, long long least, long long most);

// A setting taken from an environment variable. Unset, it is its default; set, its value is used
// as written or refused with the values it takes: no value, the empty one included, stands in for
// another. A program asks each of its settings for a refusal before it starts, and starts only when
// none refuses.
template <typename T>
class EnvironmentSetting {
public:
    struct Name {
        std::string_view name;
        T value;
    };

    // A setting that takes one of a few names (which outlive it).
    static EnvironmentSetting oneOf(std::string variable, T whenUnset, std::vector<Name> names)
    {
        std::string takes = "one of";
        for (size_t i = 0; i < names.size(); ++i)
            takes += (i == 0 ? " " : ", ") + std::string(names[i].name);
        return EnvironmentSetting(std::move(variable), whenUnset, std::move(takes),
                                  [names = std::move(names)](std::string_view text) -> std::optional<T> {
                                      for (const Name& each : names)
                                          if (each.name == text)
                                              return each.value;
                                      return std::nullopt;
                                  });
    }

    // A setting that takes a whole number within bounds.
    static EnvironmentSetting wholeNumber(std::string variable, T whenUnset, T least, T most) requires std::integral<T>
    {
        return EnvironmentSetting(std::move(variable), whenUnset,
                                  "a whole number from " + std::to_string(least) + " to " + std::to_string(most),
                                  [least, most](std::string_view text) -> std::optional<T> {
                                      if (const auto number = wholeNumberBetween(text, least, most))
                                          return static_cast<T>(*number);
                                      return std::nullopt;
                                  });
    }

    // A setting that takes any text but the empty one, a path or a name; unset, it is none. `takes`
    // says what the text names ("a folder's path").
    static EnvironmentSetting nonEmptyText(std::string variable, std::string takes)
        requires std::same_as<T, std::optional<std::string>>
    {
        return textThat(std::move(variable), std::move(takes), [](std::string_view text) { return !text.empty(); });
    }

    // A setting that takes the texts `isTaken` accepts; unset, it is none.
    static EnvironmentSetting textThat(std::string variable, std::string takes, std::function<bool(std::string_view)> isTaken)
        requires std::same_as<T, std::optional<std::string>>
    {
        return EnvironmentSetting(std::move(variable), std::nullopt, std::move(takes),
                                  [isTaken = std::move(isTaken)](std::string_view text) -> std::optional<T> {
                                      if (!isTaken(text))
                                          return std::nullopt;
                                      return T(std::string(text));
                                  });
    }

    const std::string& variable() const { return variable_; }

    // What the environment sets, or the line that refuses it.
    std::variant<T, std::string> read() const
    {
        const auto text = environmentValue(variable_);
        if (!text)
            return whenUnset_;
        if (auto value = named_(*text))
            return *value;
        return environmentRefusal(variable_, *text, takes_);
    }

    // The line that refuses what the environment sets; none when it is taken.
    std::optional<std::string> refusal() const
    {
        auto setting = read();
        if (auto* line = std::get_if<std::string>(&setting))
            return std::move(*line);
        return std::nullopt;
    }

    // What the environment sets; a refused value ends the process with its line. A program
    // refuses it at start, before anything reads it here.
    T value() const
    {
        auto setting = read();
        if (const auto* line = std::get_if<std::string>(&setting))
            fatalError(*line);
        return std::get<T>(setting);
    }

    // What the environment sets, its default when the value is refused: for a reader that must not
    // end the process it runs in (an embedding host's), once the start has refused the value.
    T valueOrDefault() const
    {
        auto setting = read();
        if (auto* value = std::get_if<T>(&setting))
            return std::move(*value);
        return whenUnset_;
    }

private:
    EnvironmentSetting(std::string variable, T whenUnset, std::string takes,
                       std::function<std::optional<T>(std::string_view)> named)
        : variable_(std::move(variable)), whenUnset_(whenUnset), takes_(std::move(takes)), named_(std::move(named))
    {
    }

    std::string variable_;
    T whenUnset_;
    std::string takes_;
    std::function<std::optional<T>(std::string_view)> named_;
};

} // namespace foundation
