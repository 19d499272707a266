#pragma once
// tryAgainInterReclama: the interstitial step between levels and the level's bonus-video offer,
// on the object "Interstitial Ad" of a level scene.
//
// No ad service is wired yet, so no interstitial is ever ready and no rewarded video is ever
// available: the interstitial step continues at once, and the bonus offer does nothing. The
// advertising work puts the ad-mediation service behind this and delivers the reward events
// (placement "RewardLevelUp" -> CountEnemy.AfterReclamaLevelUp).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class bannerWithTips;
class GameObject;

class tryAgainInterReclama : public Component {
  public:
    Handle<bannerWithTips> banner;  ///< of "Banner Ad", found when created
    /// "GameManager", found when needed; its MainMenu (levels) loads what comes next, called by
    /// name.
    Handle<GameObject> gameManager;
    bool canShowReclamaBonusLevelUp = true;  ///< the bonus offer is still open in this scene
    bool blockPokaz = false;                 ///< the level was already continued

    /// The interstitial step: destroys the banner, shows an interstitial when one is ready and
    /// then (or at once) continues: the next level when the player lives and
    /// LevelController.nextLevel is 1, else this level again. Continues once per scene.
    void NextLevelShowInterReclama();
    /// The same step, bound to controls of the level-end panels.
    void ShowInterTryAgainReclama();
    /// Replays this level at once.
    void TryAgainTryAgainReclama();
    /// Loads the next level at once.
    void TryAgainTryAgainReclama1();
    /// Offers the bonus video once per scene ("RewardLevelUp").
    void ShowReclamaBonusLevelUp();

    void Awake() override;

  private:
    void Choise();
    /// Calls operation `op` of the MainMenu on "GameManager", if there is one.
    void CallMenu(const char* op);
    /// Whether the ad service has an interstitial ready (none without a service).
    bool InterstitialReady() const { return false; }
    /// Whether a rewarded video can be shown (none without a service).
    bool RewardedAvailable() const { return false; }
};

}  // namespace ls
