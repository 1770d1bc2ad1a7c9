// The passengers of a moving platform: the characters found by short rays from its box, each
// moved through its own Controller2D before or after the platform moves.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "game/physics/controller_2d.h"

namespace game {

// One passenger's move of this frame.
struct PassengerMovement {
  engine::ObjectRef transform;  // the passenger
  engine::Vec3 velocity;        // displacement handed to its controller this frame
  bool standingOnPlatform = false;
  bool moveBeforePlatform = false;
};

// Each passenger object's controller (null when it has none), looked up once per platform.
using PassengerDictionary = std::unordered_map<uint64_t, engine::Ref<Controller2D>>;

// Rebuilds `records` for a platform whose ray origins are up to date and which is about to
// move by `velocity`: objects in its way (pushed first) and riders on top (carried after).
// Returns whether any passenger was found. Every passenger is handled once, by the first pass
// that finds it; hits at distance 0 are ignored.
bool CalculatePassengerMovement(const RaycastController& platform, engine::LayerMask passengerMask,
                                engine::Vec3 velocity, std::vector<PassengerMovement>& records);

// Moves every passenger whose record's moveBeforePlatform equals `beforeMovePlatform` through
// its Controller2D; objects without one are not moved.
void MovePassengers(const std::vector<PassengerMovement>& records,
                    PassengerDictionary& passengerDictionary, bool beforeMovePlatform);

}  // namespace game
