/*
 * Lays out an island of cubes in steps that are run one at a time, and the order matters.
 * GenerationCubes makes the cells row by row, PerlinNoise marks each with at most one kind, and
 * Redraw turns the marks into visible looks. GenerationTree reads the grass marks,
 * DestroyNoActiveChild drops the hidden looks, and ChangeColliderSize then tells ground from
 * obstacle by whether a look is left. DestroyScriptFromChild belongs after the steps that search
 * for Cell, since it removes what they find.
 */
#include "game/flow/cursed_ground/cube_layout.h"

#include "engine/math/noise.h"
#include "engine/physics/box_collider.h"

namespace {

constexpr float kPitch = 2.0f;
constexpr int kMaxSide = 200;

/// A copy, since destroying a child changes the list.
std::vector<SceneObject*> ChildrenOf(const SceneObject& parent) {
    return {parent.Children().begin(), parent.Children().end()};
}

}  // namespace

const RegisterBehaviour<Cell> kCell("Cell");
const RegisterBehaviour<Grid> kGrid("Grid");

void Cell::Describe(Fields& fields) {
    fields.Add("isGrass", isGrass);
    fields.Add("isWater", isWater);
    fields.Add("isGround", isGround);
    fields.Add("isRock", isRock);
    fields.Add("changeColor", changeColor);
}

// Looks are addressed by position, so the flags in the loop must keep the order of the children,
// and all four looks must still be there. A marked cell without a kind ends up with every look
// hidden.
void Cell::Redraw() {
    if (!std::exchange(changeColor, false)) return;
    int look = 0;
    for (const bool isShown : {isGrass, isWater, isRock, isGround}) Object().Child(look++).SetActive(isShown);
}

void Grid::Describe(Fields& fields) {
    fields.Add("cell", cell).Required();
    fields.Add("trees", trees);
    fields.Add("grassLevel", grassLevel);
    fields.Add("waterLevel", waterLevel);
    fields.Add("rockLevel", rockLevel);
    fields.Add("groundLevel", groundLevel);
    fields.Add("sizeX", sizeX).Between(0, kMaxSide);
    fields.Add("sizeY", sizeY).Between(0, kMaxSide);
    fields.Add("scale", scale);
    fields.Add("treeNoiseScale", treeNoiseScale);
    fields.Add("treeDensity", treeDensity);
    fields.Add("XV", XV);
    fields.Add("YV", YV);
    fields.Add("YVP1", YVP1);
    fields.Add("YVP2", YVP2);
    fields.Add("YVP3", YVP3);
    fields.Add("valueFalse", valueFalse);
    fields.Add("valueTrue", valueTrue);
}

// New cubes join whatever children are already there. With sizeX 3, row 1 and column 2 give cube_6
// at x 4, z 2.
void Grid::GenerationCubes() {
    for (int row = 0; row < sizeY; ++row) {
        for (int column = 0; column < sizeX; ++column) {
            const Vector3 position{kPitch * static_cast<float>(column), -0.5f, kPitch * static_cast<float>(row)};
            cell.Instantiate(position, {}, &Object())
                .Object()
                .SetName(fmt::format("cube_{0}", row * sizeX + column + 1));
        }
    }
}

// Pairs the n-th cell found with the n-th grid place: with sizeX 3, index 5 is column 2, row 1.
// This relies on cells being found in the order GenerationCubes made them, and at() throws when
// there are fewer than sizeX * sizeY. The cells are gathered before the first visit, so visit may
// add children.
void Grid::ForEachCell(float noiseScale, const std::function<void(Cell&, int, int, float)>& visit) const {
    constexpr int kMaxOffset = 10'000;
    const auto offsetX = static_cast<float>(Random().Range(-kMaxOffset, kMaxOffset));
    const auto offsetY = static_cast<float>(Random().Range(-kMaxOffset, kMaxOffset));
    const std::vector<Cell*> cells = Object().FindAllInChildren<Cell>();
    for (int index = 0; index < sizeX * sizeY; ++index) {
        const int column = index % sizeX;
        const int row = index / sizeX;
        visit(*cells.at(static_cast<std::size_t>(index)), column, row,
              Engine::PerlinNoise(noiseScale * static_cast<float>(column) + offsetX,
                                  noiseScale * static_cast<float>(row) + offsetY));
    }
}

void Grid::PerlinNoise() {
    ForEachCell(scale, [this](Cell& of, int column, int row, float noise) {
        SetKind(of, row * sizeX + column, noise - Falloff(column, row));
    });
}

// The distance f is 0 in the middle and 1 at the rim, and the larger of the two axes counts, so
// lines of equal fall-off are rectangles. With 10 columns, column 5 gives 0, column 0 gives 1 and
// column 9 gives 0.8.
float Grid::Falloff(int column, int row) const {
    const auto fromMiddle = [](int index, int count) {
        return std::abs(2.0f * static_cast<float>(index) / static_cast<float>(count) - 1.0f);
    };
    const float f = std::max(fromMiddle(column, sizeX), fromMiddle(row, sizeY));
    return std::pow(f, XV) / (std::pow(f, YV) + std::pow(YVP1 - YVP2 * f, YVP3));
}

// Old marks are cleared first, so the noise can be run again. With levels water 0.2, grass 0.5,
// ground 0.7 and rock 0.9, a height of 0.5 is ground, while 0.95 gets no kind and keeps its former
// name.
void Grid::SetKind(Cell& of, int index, float height) const {
    of.isWater = of.isGrass = of.isGround = of.isRock = false;
    of.changeColor = true;
    const auto become = [&](bool& kind, std::string name) {
        kind = true;
        of.Object().SetName(std::move(name));
    };
    if (height < waterLevel) return become(of.isWater, fmt::format("isWater {0}", index));
    if (height < grassLevel) return become(of.isGrass, fmt::format("isGrass {0}", index));
    if (height < groundLevel) return become(of.isGround, fmt::format("isGround {0}", index));
    if (height < rockLevel) return become(of.isRock, fmt::format("isRock {0}", index));
}

void Grid::Redraw() {
    for (Cell* each : Object().FindAllInChildren<Cell>()) each->Redraw();
    if (std::exchange(valueFalse, false)) EnableColliders(false);
    // Runs second, so "on" wins when both switches are set.
    if (std::exchange(valueTrue, false)) EnableColliders(true);
}

void Grid::EnableColliders(bool enabled) const {
    for (const SceneObject* child : Object().Children()) {
        if (auto* collider = child->Find<BoxCollider>()) collider->SetEnabled(enabled);
    }
}

void Grid::GenerationTree() {
    ForEachCell(treeNoiseScale, [this](Cell& ground, int /*column*/, int /*row*/, float noise) {
        // Lower noise makes a tree likelier: with treeDensity 0.5, noise of 0.2 lets about 60% of
        // the draws through, and noise above 0.5 none.
        if (trees.empty() || !ground.isGrass || Random().Range(0.0f, treeDensity) <= noise) return;
        const Template<>& kind = trees[static_cast<std::size_t>(Random().Range(0, static_cast<int>(trees.size())))];
        SceneObject& tree = kind.Instantiate(ground.Object().LocalPosition(), {}, &Object());
        tree.SetLocalScale(Vector3::One() * Random().Range(0.5f, 1.1f));
        tree.SetEulerAngles({0.0f, 90.0f * static_cast<float>(Random().Range(0, 4)), 0.0f});
        tree.SetName("Tree");
    });
}

void Grid::DestroyNoActiveChild() {
    for (const Cell* each : Object().FindAllInChildren<Cell>()) {
        for (SceneObject* look : ChildrenOf(each->Object())) {
            if (look->IsActiveSelf()) continue;
            Log::Info("Destroy child");
            look->DestroyImmediately();
        }
    }
}

void Grid::DestroyScriptFromChild() {
    for (Cell* each : Object().FindAllInChildren<Cell>()) each->Object().RemoveImmediately(*each);
}

void Grid::ChangeColliderSize() {
    for (SceneObject* child : Object().Children()) {
        const bool hasLook = child->ChildCount() > 0;
        BoxCollider& collider = child->Find<BoxCollider>() ? child->Get<BoxCollider>() : child->Add<BoxCollider>();
        const bool wasEnabled = collider.IsEnabled();
        collider.SetEnabled(false);  // the world takes a collider's shape and layer when it is enabled
        // Both boxes start at -0.5 in the child's own units; the tall one reaches 9.5, the other
        // 0.5.
        collider.size = hasLook ? Vector3::One() : Vector3{1.0f, 10.0f, 1.0f};
        collider.center = hasLook ? Vector3::Zero() : Vector3{0.0f, 4.5f, 0.0f};
        child->SetLayer(Service<Layers>().Get(hasLook ? "GroundCube" : "Obstacle"));
        collider.SetEnabled(wasEnabled);
    }
}

void Grid::DestroyTree() {
    for (SceneObject* child : ChildrenOf(Object())) {
        if (child->Name() == "Tree") child->DestroyImmediately();
    }
}

// Takes the trees too, since they are children of the same object.
void Grid::DestroyCubes() {
    for (SceneObject* child : ChildrenOf(Object())) child->DestroyImmediately();
}
