#pragma once
// Shared fixture of the physics tests: a fresh engine and world per test, one physics step per
// frame, object builders and a component that logs every contact callback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace lstest {

/// Logs each contact callback with the physics step it came in.
struct ContactLog : ls::Component {
    struct Entry {
        std::string what;   // "TriggerEnter", "CollisionStay", ...
        std::string other;  // name of the other collider's object
        unsigned long long step;
        ls::Collision2D collision;
    };
    std::vector<Entry> entries;
    /// Runs after each entry is logged (tests use it to act inside a callback).
    std::function<void(const std::string& what, ls::Collider2D* other)> then;

    int Count(const std::string& what, const std::string& other = {}) const {
        int n = 0;
        for (auto& e : entries) n += e.what == what && (other.empty() || e.other == other);
        return n;
    }
    const Entry* Last(const std::string& what) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->what == what) return &*it;
        return nullptr;
    }
    void Add(const std::string& what, ls::Collider2D* other, const ls::Collision2D* c = nullptr) {
        entries.push_back(
            {what, other->gameObject()->name, ls::Time::fixedStepCount(), c ? *c : ls::Collision2D{}});
        if (then) then(what, other);
    }
    void OnTriggerEnter2D(ls::Collider2D* o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(ls::Collider2D* o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(ls::Collider2D* o) override { Add("TriggerExit", o); }
    void OnCollisionEnter2D(const ls::Collision2D& c) override { Add("CollisionEnter", c.collider, &c); }
    void OnCollisionStay2D(const ls::Collision2D& c) override { Add("CollisionStay", c.collider, &c); }
    void OnCollisionExit2D(const ls::Collision2D& c) override { Add("CollisionExit", c.collider, &c); }
};

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ls::Engine::Get().Reset();
        ls::PhysicsSystem::Install();
        ls::Time::SetTimeScale(1);
        dir_ = std::filesystem::temp_directory_path() /
               ("ls_physics_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        ls::Engine::Get().Reset();
        std::filesystem::remove_all(dir_);
    }

    /// Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) ls::Engine::Get().Frame(ls::Time::fixedDeltaTime());
    }

    ls::GameObject* Object(const std::string& name, ls::Vec2 pos, int layer = 0) {
        auto* o = ls::Engine::Get().CreateObject(name);
        o->SetPosition(pos);
        o->layer = layer;
        return o;
    }
    /// A dynamic body with a box collider.
    ls::Rigidbody2D* BoxBody(const std::string& name, ls::Vec2 pos, ls::Vec2 size = {1, 1}, int layer = 0) {
        auto* o = Object(name, pos, layer);
        auto* rb = o->AddComponent<ls::Rigidbody2D>();
        o->AddComponent<ls::BoxCollider2D>()->size = size;
        return rb;
    }
    /// A floating (no gravity) dynamic circle.
    ls::Rigidbody2D* Ball(const std::string& name, ls::Vec2 pos, float radius = 0.25f, int layer = 0) {
        auto* o = Object(name, pos, layer);
        auto* rb = o->AddComponent<ls::Rigidbody2D>();
        rb->gravityScale = 0;
        o->AddComponent<ls::CircleCollider2D>()->radius = radius;
        return rb;
    }
    /// A static box, solid or a trigger.
    ls::BoxCollider2D* StaticBox(const std::string& name, ls::Vec2 pos, ls::Vec2 size, bool trigger = false,
                                 int layer = 0) {
        auto* box = Object(name, pos, layer)->AddComponent<ls::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    template <class T = ContactLog>
    T* Log(ls::GameObject* o) {
        return o->AddComponent<T>();
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path dir_;
};

}  // namespace lstest
