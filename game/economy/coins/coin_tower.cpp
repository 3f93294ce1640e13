#include <cmath>

#include "game/economy/coins/money_view.h"

namespace {

/// Makes the columns on the hero's back, its children, bend as one springy tower that trails behind his movements.
/// Only the coins' bodies are displaced, so the rules never notice.
class CoinTower final : public Behaviour {
public:
    void Describe(Fields& fields) override {
        fields.Add("lean", _lean).AtLeast(0);
        fields.Add("maxLean", _maxLean).AtLeast(0);
        fields.Add("bendHeight", _bendHeight).Above(0);
        fields.Add("frequency", _frequency).Above(0).AtMost(5);
        fields.Add("damping", _damping).Between(0, 1);
        fields.Add("looseness", _looseness).AtLeast(0);
        fields.Add("clearance", _clearance).AtLeast(0);
    }

    void OnEnable() override { _lastPosition = Object().Position(); }

    void LateUpdate() override {
        Swing(Time::DeltaTime());
        StepAside(Time::DeltaTime());
        float top = 0;
        for (const SceneObject* column : Object().Children()) top = BendColumn(*column, top);
    }

private:
    /// The longest step for which the spring is stable at every allowed frequency.
    static constexpr float kSpringStep = 1.0f / 120.0f;
    /// Faster than this, the hero has been put somewhere else rather than run there.
    static constexpr float kTeleportSpeed = 40;
    /// In radians: successive coins stick out to sides that never repeat.
    static constexpr float kGoldenAngle = 2.39996f;
    /// How far the foot must be to one side of the hero for the tower to change to that shoulder.
    static constexpr float kShoulderChange = 0.3f;
    static constexpr float kSidestepSpeed = 9;

    void Swing(float seconds) {
        if (seconds <= 0) return;
        const Vector3 position = Object().Position();
        Vector3 velocity = (position - std::exchange(_lastPosition, position)) / seconds;
        velocity.y = 0;
        if (velocity.Magnitude() > kTeleportSpeed) velocity = {};

        const Vector3 rest = ClampMagnitude(velocity * -_lean, _maxLean);
        const float pulsation = 2 * kPi * _frequency;
        const int steps = static_cast<int>(std::ceil(seconds / kSpringStep));
        const float step = seconds / static_cast<float>(steps);
        for (int i = 0; i < steps; ++i) {
            _slopeRate += ((rest - _slope) * pulsation - _slopeRate * (2 * _damping)) * (pulsation * step);
            _slope += _slopeRate * step;
        }
    }

    /// The camera looks north, so a tower due south of the hero would hide him. There it moves over one shoulder.
    void StepAside(float seconds) {
        Vector3 foot = Object().Position() - Object().Parent()->Position();
        foot.y = 0;
        if (std::abs(foot.x) > kShoulderChange) _shoulder = std::copysign(1.0f, foot.x);
        const float lacking = _clearance - _shoulder * foot.x;
        const float wanted = foot.z < 0 ? _shoulder * std::max(lacking, 0.0f) : 0;
        _sidestep = Engine::MoveTowards(_sidestep, wanted, kSidestepSpeed * seconds);
    }

    /// `top` is the height reached by the columns before this one; returns that reached with it.
    float BendColumn(const SceneObject& column, float top) {
        _flying.clear();
        for (const SceneObject* object : column.Children()) {
            auto* coin = object->Find<MoneyView>();
            if (!coin) continue;
            if (!coin->gameEntity().isStackedMoney()) {
                _flying.push_back(coin);
                continue;
            }
            const float height = std::max(object->LocalPosition().y, 0.0f);
            const float side = kGoldenAngle * static_cast<float>(coin->Index());
            coin->Displace(BendAt(height) + Vector3{std::cos(side), 0, std::sin(side)} * _looseness, TiltAt(height));
            top = std::max(top, height + coin->gameEntity().moneySize().value);
        }
        // A coin flies to the foot of its column, but is seen to land on top.
        for (MoneyView* coin : _flying) {
            const float tumble = 360 * coin->FlightProgress();
            coin->Displace((BendAt(top) + Vector3::Up() * top) * coin->FlightProgress(),
                           Quaternion::AngleAxis(tumble, Vector3::Right()));
        }
        return top;
    }

    /// The tower is upright at its foot, and nears `_slope` high above it.
    Vector3 BendAt(float height) const {
        return Vector3::Right() * _sidestep + _slope * (height * height / (height + _bendHeight));
    }

    Quaternion TiltAt(float height) const {
        const float stiffness = _bendHeight / (height + _bendHeight);
        const Vector3 slope = _slope * (1 - stiffness * stiffness);
        return Quaternion::Euler(std::atan(slope.z) * kRadToDeg, 0, -std::atan(slope.x) * kRadToDeg);
    }

    float _lean = 0.05f;  ///< Slope for each metre a second.
    float _maxLean = 0.4f;
    float _bendHeight = 3;  ///< Where the tower has three quarters of its slope.
    float _frequency = 1.5f;
    float _damping = 0.3f;     ///< 1 comes to rest without swinging.
    float _looseness = 0.02f;  ///< How far a coin sticks out of line.
    float _clearance = 0;  ///< How far to the hero's side the tower keeps while it is in front of him on the screen.

    Vector3 _lastPosition;
    Vector3 _slope;
    Vector3 _slopeRate;
    float _shoulder = -1;  ///< -1 for west, 1 for east.
    float _sidestep = 0;
    std::vector<MoneyView*> _flying;
};

const RegisterBehaviour<CoinTower> kCoinTower("CoinTower");

}  // namespace
