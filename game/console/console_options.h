#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/ui/immediate/gui.h"

namespace Core::DeveloperConsole::Scripts::Gui {

/// The look of the console's widgets. Their font sizes are the console's own to set.
struct Skin {
    void Describe(Engine::Fields& fields) {
        fields.Add("label", label);
        fields.Add("button", button);
        fields.Add("textField", textField);
        fields.Add("scrollViewBackground", scrollViewBackground);
        fields.Add("customStyles", customStyles).Required();
    }

    Engine::GuiStyle label;
    Engine::GuiStyle button;
    Engine::GuiStyle textField;
    Engine::Color scrollViewBackground = Engine::Color::Clear();
    /// Must hold "suggestion", "suggestionActive", and "img_box", whose background lies behind each line of output.
    Engine::NamedList<Engine::GuiStyle> customStyles;
};

/// The colours of the kinds of output, and of text that is only a hint.
struct Colors {
    void Describe(Engine::Fields& fields) {
        fields.Add("error", error);
        fields.Add("warning", warning);
        fields.Add("log", log);
        fields.Add("command", command);
        fields.Add("suggestionGreyed", suggestionGreyed);
    }

    Engine::Color error = Engine::Color::White();
    Engine::Color warning = Engine::Color::White();
    Engine::Color log = Engine::Color::White();
    Engine::Color command = Engine::Color::White();
    Engine::Color suggestionGreyed = Engine::Color::White();
};

struct Options {
    /// The slide counts as over this many seconds before `TweenTime`.
    static constexpr float kSlideTolerance = 0.01f;

    void Describe(Engine::Fields& fields) {
        fields.Add("ConsoleKey", ConsoleKey);
        fields.Add("TweenTime", TweenTime).AtLeast(2 * kSlideTolerance);
        fields.Add("MaxConsoleLines", MaxConsoleLines);
        fields.Add("LinePadding", LinePadding);
        fields.Add("LogHandler", LogHandler);
        fields.Add("classicRegim", classicRegim);
        fields.Add("skin", skin).Required();
        fields.Add("colors", colors);
    }

    std::string ConsoleKey = "`";
    /// Seconds that the panel takes to slide.
    float TweenTime = 0.4f;
    /// Not read.
    int MaxConsoleLines = 120;
    /// Not read.
    float LinePadding = 10;
    /// Whether the log shows in the console.
    bool LogHandler = true;
    /// Suggests whole names instead of one segment at a time.
    bool classicRegim = false;
    Skin skin;
    Colors colors;
};

}  // namespace Core::DeveloperConsole::Scripts::Gui
