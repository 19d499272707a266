#pragma once
// The devices that act on their own once put down or thrown: the decoy duck, the remote bomb and
// its button, the biting snake, the rising mine-ball, the walking gnome bomb and the firework rocket.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class Animator;
class Rigidbody2D;

/// "Duck": flies off along its facing at `speed`; `delay` seconds later it quacks ("duckSound")
/// and every zombie of the level (within 1000 units) is lured to where it is, once. A zombie that
/// comes later is not lured. The duck goes 15 s after the quack.
class Duck : public Component {
  public:
    float speed = 20, delay = 3, countdown = 0;
    Handle<Rigidbody2D> rb;
    bool hasExploded = false, sendInformation = false;
    static constexpr float kRadius = 1000;
    static constexpr double kStaysFor = 15;

    void Start() override;
    void Update() override;
};

/// "Improv", the remote bomb: nothing until the remote is pressed (CanAttack); in the next frame
/// `damage` (150) to every barricade, zombie and the player within `radius` (4), "dinamitVzriv",
/// shake (4, 0.1). Never pressed, it stays.
class Improv : public Component {
  public:
    float radius = 4;
    int damage = 150;
    TemplateRef explosionEffect;
    bool canAttack = false;

    void CanAttack();
    void Update() override;
};

/// "Snake": put down lying (`startSnake`); the next press (CanAttack) raises it ("SnakeRise",
/// `gotovoSnake` shown, trigger "Rise", the bool "Idle" 1 s later). Risen, it lives `countdown`
/// (25 s) and bites the first zombie or player within `radius` (1) of `attackPoint`: `damage`
/// (20) and poison, "SnakeAttack", trigger "Attack". The bite comes back every 3 s from the
/// placing, so it bites at most once in 3 s, friend or foe.
class Snake : public Component {
  public:
    float countdown = 25, radius = 1;
    int damage = 20;
    Handle<GameObject> attackPoint, startSnake, gotovoSnake;
    Handle<Animator> anim;
    bool canAttack = false, yesPlayer = false, yesEnemy = false;
    static constexpr double kBiteEvery = 3;

    void Start() override;
    void CanAttack();
    void Update() override;

  private:
    bool gone_ = false;
};

/// "Mineshar", the mine-ball: "Mineshar" when put down; it rises 3 s later (trigger "Rise" on the
/// `skelet` animator) and is live 2 s after that ("Idle"): the first collision then sets it off,
/// `damage` (300) within `radius` (4), shake (3, 0.1), "pushkaExp".
class Mineshar : public Component {
  public:
    float radius = 4, delay = 3;
    int damage = 300;
    TemplateRef explosionEffect;
    Handle<Animator> skelet;
    bool canExp = false;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;

  private:
    void GoOff();
};

/// "Dwarf", the walking gnome bomb: stands 2 s, then walks along its facing at `speed` ("Dwarf");
/// once `coldown` (4 s of walking) is over, the first barricade, zombie or player within `radius`
/// takes `damage` (120) and the gnome blows up (shake (3, 0.1), "granatometExp").
class dwarf : public Component {
  public:
    float speed = 2, radius = 1, coldown = 4;
    int damage = 120;
    Handle<Rigidbody2D> rb;
    TemplateRef effectVzriva;
    bool move = false;

    void Start() override;
    void Update() override;

  private:
    bool gone_ = false;
};

/// "Firework": "FuseBomba" when put down; lit after `delay` (7 s), its flame pulses between
/// `minimum` and `maximum`; it climbs 1 unit every frame once `newcount` is out, and goes off once
/// `newcountPusk` is out: shake (4, 0.1), "Firework", `damage` (90) within `radius` (4).
class Firework : public Component {
  public:
    float delay = 7, radius = 4, newcount = 4, newcountPusk = 4, countdown = 0;
    int damage = 90;
    Handle<Rigidbody2D> rb;
    TemplateRef explosionEffect;
    Handle<GameObject> fireworkSprite, fireworkFire, fireworkFuseSpark;
    static constexpr float minimum = 0.7f, maximum = 1;

    void Start() override;
    void Update() override;

  private:
    bool gone_ = false;
};

}  // namespace ls
