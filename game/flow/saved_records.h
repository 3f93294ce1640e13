#pragma once

#include <string>

#include "engine/math/vector.h"

// The entries of the saved battlefield. VisitMembers gives each record's stored form: changing a name in it
// loses that value from existing saves.

/// An ally standing at the base.
struct SavableAliveBot {
    bool isGolem = false;
    bool isWarrior = false;
    int armorLevel = 0;
    int weaponLevel = 0;
    int indexPoint = 0;  ///< Number of its wait point.
    std::string type{};  ///< Stable name of its view's class, which picks the template to restore it from.

    template <class Visitor>
    void VisitMembers(Visitor& visit) {
        visit("isGolem", isGolem);
        visit("isWarrior", isWarrior);
        visit("armorLevel", armorLevel);
        visit("weaponLevel", weaponLevel);
        visit("indexPoint", indexPoint);
        visit("type", type);
    }
};

/// An enemy that stays dead when its stage is loaded again.
struct SavableDeathEnemy {
    int squadNumber = 0;
    int indexEnemy = 0;  ///< Its place within the squad.

    template <class Visitor>
    void VisitMembers(Visitor& visit) {
        visit("squadNumber", squadNumber);
        visit("indexEnemy", indexEnemy);
    }
};

/// A reward chest, so that it cannot be looted twice.
struct SavableChestOnBattlefield {
    bool isEmpty = false;
    int chestIndex = 0;

    template <class Visitor>
    void VisitMembers(Visitor& visit) {
        visit("isEmpty", isEmpty);
        visit("chestIndex", chestIndex);
    }
};

/// A villager that needs no second rescue.
struct SaveVillagerOnBattlefield {
    bool isFreeVillager = false;
    int villagerIndexForSave = 0;

    template <class Visitor>
    void VisitMembers(Visitor& visit) {
        visit("isFreeVillager", isFreeVillager);
        visit("villagerIndexForSave", villagerIndexForSave);
    }
};

/// A coin lying on the ground.
struct SavableMoneyOnBattlefield {
    bool isGold = false;
    bool isSilver = false;
    Engine::Vector3 position{};

    template <class Visitor>
    void VisitMembers(Visitor& visit) {
        visit("isGold", isGold);
        visit("isSilver", isSilver);
        visit("position", position);
    }
};

/// A coin carried over from the last stage to the starter pile.
struct SavableMoneyinTransferedStack {
    bool isGold = false;
    bool isSilver = false;
    Engine::Vector3 position{};

    template <class Visitor>
    void VisitMembers(Visitor& visit) {
        visit("isGold", isGold);
        visit("isSilver", isSilver);
        visit("position", position);
    }
};
