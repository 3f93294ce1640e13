/*
 * Holds one switch, off by default, that content can set and that the rest of the code only reads.
 */
#pragma once

#include "game/core/configs/config.h"

/// Switches for diagnostic log lines.
class DebugLogConfig final : public Config {
public:
    static constexpr std::string_view kTypeName = "DebugLogConfig";

    bool SaveAndLoadData() const { return saveAndLoadData; }

    void Describe(Fields& fields) override { fields.Add("saveAndLoadData", saveAndLoadData); }

private:
    bool saveAndLoadData = false;
};
