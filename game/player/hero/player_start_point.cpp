/*
 * Finds the start point in the scene on first use, keeps it in a shared service record, and
 * searches again only while that record is empty.
 */
#include "game/player/hero/player_start_point.h"

namespace {

const RegisterBehaviour<PlayerStartPoint> kPlayerStartPoint("PlayerStartPoint");

struct KnownStartPoint {
    Ref<PlayerStartPoint> point;
};

}  // namespace

Vector3 PlayerStartPoint::Position() {
    Ref<PlayerStartPoint>& point = Service<KnownStartPoint>().point;
    if (!point) point = FindObjectOfType<PlayerStartPoint>();
    if (!point) throw std::runtime_error("The scene has no PlayerStartPoint");
    return point->Object().Position();
}
