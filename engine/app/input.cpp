/*
 * Turns reports queued between frames into one steady view per frame. Sample drops the touches
 * that are over, sets the rest to Stationary, applies queued reports in order until one has to
 * wait, and then takes in the keys. SetGameListening edits that result, so it has to come after
 * Sample.
 */
#include "engine/app/input.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Engine {

bool InputState::IsKeyHeld(std::string_view key) const {
    return std::find(_heldKeys.begin(), _heldKeys.end(), key) != _heldKeys.end();
}

bool InputState::WasKeyPressed(std::string_view key) const {
    return std::any_of(_frame.keys.begin(), _frame.keys.end(),
                       [key](const KeyEvent& event) { return event.down && event.key == key; });
}

void InputState::CancelTouches() {
    // Waiting reports go first, so a finger whose Began was still queued never appears. The
    // cancellations are queued too and show at the next Sample.
    _reports.clear();
    for (const Touch& touch : _touches) {
        if (!touch.IsOver()) _reports.push_back({touch.finger, TouchPhase::Canceled, touch.position});
    }
}

void InputState::SetGameListening(bool listening) {
    if (std::exchange(_gameListening, listening) == listening) return;
    const auto isOld = [](const Touch& touch) { return touch.phase != TouchPhase::Began; };
    if (!listening) {
        _interrupted.clear();
        std::copy_if(_touches.begin(), _touches.end(), std::back_inserter(_interrupted), isOld);
        return;
    }
    std::erase_if(_touches, isOld);
    if (!_touches.empty()) return;  // a new touch starts everything afresh
    // These lifts last one frame, since the next Sample erases touches that are over.
    for (const Touch& touch : _interrupted) _touches.push_back({touch.finger, TouchPhase::Ended, touch.position});
}

void InputState::Sample() {
    std::erase_if(_touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    while (!_reports.empty() && Apply(_reports.front())) _reports.pop_front();
    if (!_touches.empty()) _pointer = _touches.front().position;
    SampleKeys();
}

bool InputState::Apply(const Touch& report) {
    const auto touch =
        std::find_if(_touches.begin(), _touches.end(), [&](const Touch& each) { return each.finger == report.finger; });
    if (touch == _touches.end()) {
        if (_touches.empty()) _pointer = report.position;
        if (report.phase == TouchPhase::Began && (_multiTouch || _touches.empty())) _touches.push_back(report);
        return true;
    }
    // A tap with both reports queued takes two frames: Began in the first, Ended in the second,
    // after Sample has made it Stationary. The waiting report also holds back those behind it,
    // which keeps the order across fingers.
    if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;

    // Several moves in one frame add up: x from 10 to 14 to 19 gives a delta of 9.
    touch->delta += report.position - touch->position;
    touch->position = report.position;
    if (report.IsOver()) {
        touch->phase = report.phase;
    } else if (touch->delta != Vector2{}) {
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

void InputState::SampleKeys() {
    _frame = {{}, std::move(_next.text), _next.wheel};
    for (KeyEvent& event : _next.keys) {
        // The held keys are updated event by event, so a press and release within one frame both
        // get through.
        if (event.down == IsKeyHeld(event.key)) continue;  // auto-repeat
        std::erase(_heldKeys, event.key);
        if (event.down) _heldKeys.push_back(event.key);
        _frame.keys.push_back(std::move(event));
    }
    _next = {};
}

}  // namespace Engine
