// Trigger volumes: our own overlap pass after each step (Box2D reports no contacts between
// kinematic and static bodies), diffed against the previous step's pairs into enter, stay and
// exit callbacks, delivered while the world is unlocked so that callbacks may change anything.
#include <algorithm>

#include "engine/physics/detail/world.h"

namespace engine::physics_detail {

namespace {
uint64_t KeyOf(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

struct PairQuery {
  World* w;
  const b2BroadPhase* bp;
  ColliderData* self;
  b2Transform selfXf;
  std::vector<Pair>* out;
  bool QueryCallback(int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    ColliderData* o = DataOf(f);
    if (!o || o == self) return true;
    if (!self->trigger && !o->trigger) return true;
    if (o->rb) {
      if (o->rb == self->rb) return true;  // colliders of one body never pair
      if (o->id < self->id) return true;   // the other side finds this pair
    }
    if (!((w->filter.matrix[self->layer] >> o->layer) & 1u)) return true;
    const b2Transform& xo = f->GetBody()->GetTransform();
    for (b2Fixture* fs : self->fixtures)
      if (ShapesOverlap(*fs->GetShape(), 0, selfXf, *f->GetShape(), proxy->childIndex, xo)) {
        Pair p;
        p.key = KeyOf(self->id, o->id);
        p.a = self->id < o->id ? self : o;
        p.b = self->id < o->id ? o : self;
        out->push_back(p);
        break;
      }
    return true;
  }
};

Pair* FindPair(World& w, uint64_t key) {
  auto it = std::lower_bound(w.pairs.begin(), w.pairs.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != w.pairs.end() && it->key == key ? &*it : nullptr;
}

// Calls the trigger hook on every enabled component of `self`'s object. Enter and stay stop as
// soon as either collider is removed.
void Deliver(Collider& self, Collider& other, TriggerEvent type) {
  SceneObject* o = self.Owner();
  if (!o) return;
  const auto& comps = o->Components();
  for (size_t i = 0; i < comps.size(); ++i) {
    if (!o->ActiveInHierarchy()) return;
    if (type != TriggerEvent::Exit && (self.IsRemoved() || other.IsRemoved())) return;
    Component* c = comps[i].get();
    if (c->IsRemoved() || !c->Enabled() || !(c->Kind().hooks & kHookTriggers)) continue;
    switch (type) {
      case TriggerEvent::Enter:
        c->OnTriggerEnter(other);
        break;
      case TriggerEvent::Stay:
        c->OnTriggerStay(other);
        break;
      case TriggerEvent::Exit:
        c->OnTriggerExit(other);
        break;
    }
  }
}
}  // namespace

void RunTriggerPass(World& w) {
  w.Sync();
  std::vector<Pair>& now = w.scratchPairs;
  now.clear();
  PairQuery q;
  q.w = &w;
  q.bp = &w.b2.GetContactManager().m_broadPhase;
  q.out = &now;
  bool anyTrigger = false;
  for (ColliderData* c : w.colliders)
    if (c->trigger && !c->fixtures.empty()) {
      anyTrigger = true;
      break;
    }
  // The colliders on bodies look for their partners; the pairs are sorted below, so the order
  // of the look-ups does not matter.
  for (size_t bi = 0; anyTrigger && bi < w.bodies.size(); ++bi)
    for (ColliderData* c : w.bodies[bi]->colliders) {
      if (c->fixtures.empty() || !c->body) continue;
      q.self = c;
      q.selfXf = c->body->GetTransform();
      b2AABB box;
      for (size_t i = 0; i < c->fixtures.size(); ++i) {
        b2AABB f;
        c->fixtures[i]->GetShape()->ComputeAABB(&f, q.selfXf, 0);
        if (i == 0)
          box = f;
        else
          box.Combine(f);
      }
      q.bp->Query(&q, box);
    }
  std::sort(now.begin(), now.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  now.erase(std::unique(now.begin(), now.end(),
                        [](const Pair& a, const Pair& b) { return a.key == b.key; }),
            now.end());

  // Diff against the previous step.
  w.events.clear();
  size_t i = 0, j = 0;
  auto& old = w.pairs;
  while (i < old.size() || j < now.size()) {
    if (j == now.size() || (i < old.size() && old[i].key < now[j].key)) {
      Pair& p = old[i++];
      --p.a->pairCount;
      --p.b->pairCount;
      if (p.entered) w.events.push_back({TriggerEvent::Exit, p.key, p.a->owner, p.b->owner});
    } else if (i == old.size() || now[j].key < old[i].key) {
      Pair& p = now[j++];
      ++p.a->pairCount;
      ++p.b->pairCount;
      w.events.push_back({TriggerEvent::Enter, p.key, p.a->owner, p.b->owner});
    } else {
      Pair& p = now[j++];
      p.entered = old[i++].entered;
      w.events.push_back(
          {p.entered ? TriggerEvent::Stay : TriggerEvent::Enter, p.key, p.a->owner, p.b->owner});
    }
  }
  w.pairs.swap(now);

  w.dispatching = true;
  // Index loop over a list nothing appends to while it runs; pairs are looked up by key
  // because callbacks may drop them.
  for (size_t k = 0; k < w.events.size(); ++k) {
    TriggerRec e = w.events[k];
    if (e.type != TriggerEvent::Exit) {
      Pair* p = FindPair(w, e.key);
      if (!p || e.a->IsRemoved() || e.b->IsRemoved()) continue;
      if (e.type == TriggerEvent::Enter) p->entered = true;
    }
    Deliver(*e.a, *e.b, e.type);
    Deliver(*e.b, *e.a, e.type);
  }
  w.events.clear();
  w.dispatching = false;
}

void DropPairsOf(World& w, ColliderData& d) {
  if (d.pairCount == 0) return;
  auto& v = w.pairs;
  size_t out = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    Pair& p = v[i];
    if (p.a == &d || p.b == &d) {
      ColliderData* other = p.a == &d ? p.b : p.a;
      --other->pairCount;
      if (p.entered) w.pendingExits.push_back({p.a->owner, p.b->owner});
      continue;
    }
    v[out++] = p;
  }
  v.resize(out);
  d.pairCount = 0;
}

void FlushPendingExits(World& w) {
  if (w.dispatching || w.pendingExits.empty()) return;
  w.dispatching = true;
  while (!w.pendingExits.empty()) {
    std::vector<PendingExit> batch;
    batch.swap(w.pendingExits);
    for (const PendingExit& e : batch) {
      Deliver(*e.a, *e.b, TriggerEvent::Exit);
      Deliver(*e.b, *e.a, TriggerEvent::Exit);
    }
  }
  w.dispatching = false;
}

}  // namespace engine::physics_detail
