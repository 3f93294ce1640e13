#pragma once

namespace Engine {

/// The share of the screen's resolution, along each side, at which the world is drawn before it is stretched over the
/// screen. It falls while pictures come later than due, so that a slow graphics processor on a dense screen keeps the
/// game at its pace, and creeps back towards full resolution while they come on time. The interface is drawn at full
/// resolution whatever it is.
///
/// Pictures are judged in periods of a few tenths of a second, and the scale changes at most once a period. A rise is
/// on trial for a while: if pictures come late then, the scale goes back to where it stood, and waits twice as long
/// before it tries again, so that a machine that can just not afford a step up does not swing between two.
class SceneScale {
public:
    /// Never below this share of full resolution, however late the pictures; nor above full resolution.
    explicit SceneScale(float least);
    SceneScale() : SceneScale(1) {}

    /// A new floor, as when the window moves to a screen of another density. The scale is kept within it.
    void SetLeast(float least);
    /// A picture was shown `seconds` after the one before; it was due after `due` seconds.
    void AddPicture(double seconds, double due);
    float Value() const { return _value; }

    /// Pictures are judged together over this long.
    static constexpr double kPeriod = 0.3;
    /// A picture that took longer than this says nothing of drawing: the game was loading, or the page was hidden.
    static constexpr double kStall = 0.5;
    /// Below this share of full resolution a picture is a blur, whatever the screen.
    static constexpr float kLeast = 0.25f;

private:
    void Judge(double lateness, double period);
    void Set(float value);

    float _least;
    float _value = 1;
    /// The pictures of the period being judged, and how long they took.
    int _pictures = 0;
    double _seconds = 0;
    /// How long the pictures have come on time, and how long they must before the scale rises.
    double _calm = 0;
    double _calmNeeded;
    /// While a rise is on trial, the scale before it; otherwise 0.
    float _beforeRise = 0;
};

}  // namespace Engine
