#pragma once

namespace Engine {

/// How often the display gives pictures: the shortest steady time between two over the last few seconds. A display
/// gives them no faster than it shows them, and slower while drawing is late, or while the device saves its battery
/// (30 a second, say, whatever the screen could show), so pictures that come on time come at its own steady pace.
/// Each run of a few pictures is taken at its median, which one picture late or early does not move.
class DisplayPace {
public:
    /// Pictures are wanted no more often than the game has frames, one each `frame` seconds, which is also the first
    /// guess at the display's pace.
    explicit DisplayPace(double frame);

    /// What was measured before the game drew anything, which is the display's pace with nothing late: it stands
    /// until pictures say otherwise.
    void Suppose(double interval);
    /// A picture was shown `seconds` after the one before.
    void AddPicture(double seconds);
    /// The display's time between two pictures, as measured.
    double Interval() const;
    /// The time after which a picture is due: the display's, or the game's frame where the display is faster, since a
    /// picture without a frame of its own shows nothing new.
    double Due() const;

    /// The pictures of a run.
    static constexpr int kRun = 9;
    /// A run is remembered for at least half this long, and at most this long.
    static constexpr double kMemory = 6;

private:
    double _frame;
    double _run[kRun] = {};
    int _inRun = 0;
    /// The shortest steady time of the runs of this half of the memory, and of the half before; 0 for none.
    double _shortest = 0;
    double _shortestBefore;
    double _age = 0;
};

/// The share of the screen's resolution, along each side, at which the world is drawn before it is stretched over the
/// screen. It falls while pictures come later than due, so that a slow graphics processor on a dense screen keeps the
/// game at its pace, and creeps back towards full resolution while they come on time. The interface is drawn at full
/// resolution whatever it is.
///
/// Pictures are judged in periods of a few tenths of a second, and the scale changes at most once a period. A rise is
/// on trial for a while: if pictures come late then, the scale goes back to where it stood, and waits twice as long
/// before it tries again, so that a machine that can just not afford a step up does not swing between two.
///
/// Pictures that come a whole display's time late look alike whether drawing was slow or the display slowed down, as
/// a phone's does when it starts to save its battery: so a fall for pictures late all at once, after pictures that
/// were not, is on trial for a period too. Where the step brought the pictures no sooner, the floor is tried for a
/// period, as a picture that costs a little over the display's time may cost a little over it a step down too. If
/// even the fewest pixels bring the pictures no sooner, the display gives them no faster: the scale goes back, and
/// pictures are judged by the display's new pace from then on, until they come faster again. If they do, drawing is
/// what costs, and the scale falls from where it stood by the greatest step.
class SceneScale {
public:
    /// Never below this share of full resolution, however late the pictures; nor above full resolution.
    explicit SceneScale(float least);
    SceneScale() : SceneScale(1) {}

    /// A new floor, as when the window moves to a screen of another density. The scale is kept within it.
    void SetLeast(float least);
    /// A picture was shown `seconds` after the one before; it was due after `due` seconds.
    void AddPicture(double seconds, double due);
    /// The display offered a picture `seconds` after the one before, and none was drawn, as nothing had changed: the
    /// old one shows on, and the time counts towards the next that is drawn. A display faster than the game offers
    /// more pictures than there are frames, and those skipped say nothing of what drawing costs.
    void Skip(double seconds);
    float Value() const { return _value; }

    /// Pictures are judged together over this long.
    static constexpr double kPeriod = 0.3;
    /// A picture that took longer than this says nothing of drawing: the game was loading, or the page was hidden.
    static constexpr double kStall = 0.5;
    /// Below this share of full resolution a picture is a blur, whatever the screen.
    static constexpr float kLeast = 0.25f;

private:
    void Judge(double lateness, double period, double each);
    void Set(float value);

    float _least;
    float _value = 1;
    /// The time since the last picture drawn, of the offers skipped since.
    double _skipped = 0;
    /// The pictures of the period being judged, and how long they took.
    int _pictures = 0;
    double _seconds = 0;
    /// How long the pictures have come on time, and how long they must before the scale rises.
    double _calm = 0;
    double _calmNeeded;
    /// While a rise is on trial, the scale before it; otherwise 0.
    float _beforeRise = 0;
    /// While a fall is on trial, the scale before it and the mean time of the pictures that brought it; otherwise 0.
    float _beforeFall = 0;
    double _lateTime = 0;
    /// The display's time between pictures, as a fall that bought nothing showed it, where it is longer than `due`
    /// says, and how long pictures have been judged by it; otherwise 0.
    double _displayTime = 0;
    double _displayAge = 0;
    /// Whether the last period's pictures were late.
    bool _wasLate = false;
};

}  // namespace Engine
