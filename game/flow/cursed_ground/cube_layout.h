#pragma once

#include "game/core/prelude.h"

/// One cell of a `Grid`. Its children are its four looks: grass, water, rock and ground.
class Cell final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    /// If `changeColor` is set, shows only the look of the cell's kind.
    void Redraw();

    bool isGrass = false;
    bool isWater = false;
    bool isGround = false;
    bool isRock = false;
    bool changeColor = false;
};

/// The designer's commands that lay out ground as cubes under this object. No rule of the game reads it.
class Grid final : public Behaviour {
public:
    void Describe(Fields& fields) override;

    void GenerationCubes();
    /// Gives the cells their kinds, by noise that falls away to the rim so that the land is an island.
    void PerlinNoise();
    /// Shows what the commands and the two switches have changed.
    void Redraw();
    void GenerationTree();
    void DestroyNoActiveChild();
    void DestroyScriptFromChild();
    /// A child that still has a look becomes a ground cube, one without a tall obstacle.
    void ChangeColliderSize();
    void DestroyTree();
    void DestroyCubes();

    Template<Cell> cell;
    std::vector<Template<>> trees;
    /// A cell is of the first kind whose level lies above its height, in the order water, grass, ground, rock.
    float grassLevel = 0.0f;
    float waterLevel = 0.0f;
    float rockLevel = 0.0f;
    float groundLevel = 0.0f;
    int sizeX = 0;
    int sizeY = 0;
    float scale = 0.1f;
    float treeNoiseScale = 0.05f;
    float treeDensity = 0.5f;
    /// The shape of the fall-off.
    float XV = 0.0f;
    float YV = 0.0f;
    float YVP1 = 0.0f;
    float YVP2 = 0.0f;
    float YVP3 = 0.0f;
    /// One-shot switches that turn the children's colliders off and on.
    bool valueFalse = false;
    bool valueTrue = false;

private:
    float Falloff(int column, int row) const;
    void SetKind(Cell& of, int index, float height) const;
    void EnableColliders(bool enabled) const;
    /// Calls `visit` with each cell's column, row and the noise there, at a random offset drawn for this call.
    void ForEachCell(float noiseScale, const std::function<void(Cell&, int column, int row, float noise)>& visit) const;
};
