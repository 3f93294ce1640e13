/*
 * Tests two ways of reusing scene objects. The pooler reads its stock from a template, keeps a
 * queue for a type and hands objects out from its front; returned ones join the end. The generic
 * pool starts empty and copies an original when it has nothing to give back. The fixture supplies
 * the ball template first, because spawning a pooler stocks it at once.
 */
#include "engine/content/content_library.h"
#include "game/core/object_pooler.h"
#include "game/core/pool_service.h"
#include "tests/support/engine_test.h"

namespace {

using ObjectType = ObjectPooler::ObjectType;

// Reports Sphere, the type under which SpawnPooler stocks the ball.
class PooledBall final : public Behaviour, public IPooledObject {
public:
    ObjectType Type() const override { return ObjectType::Sphere; }
};

const RegisterBehaviour<PooledBall> kPooledBall("PooledBall");

class Pools : public EngineTest {
protected:
    Pools() {
        Service<ContentLibrary>().Supply("templates/ball", R"({"name": "ball", "behaviours": {"PooledBall": {}}})");
    }

    static ObjectPooler& SpawnPooler() {
        return Spawn(R"({"name": "Pooler", "behaviours": {"ObjectPooler": {"objectsInfo": [
            {"Type": "Sphere", "Prefab": "ball", "StartCount": 2}]}}})")
            .Get<ObjectPooler>();
    }
};

TEST_F(Pools, HandOutTheStockThenNewObjectsAndReuseWhatComesBack) {
    ObjectPooler& pooler = SpawnPooler();
    const SceneObject& container = pooler.Object().Child(0);
    EXPECT_EQ(container.Name(), "Sphere");
    EXPECT_FALSE(container.Child(0).IsActiveSelf());

    SceneObject& first = pooler.GetObject(ObjectType::Sphere);
    EXPECT_EQ(first.Name(), "ball0");
    EXPECT_TRUE(first.IsActiveSelf());

    pooler.DestroyObject(first);
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_THAT(first.Position(), IsNear({1000, 1000, 1000}));
    // After the return the queue holds ball1, then ball0. The third request finds it empty, so a
    // new object takes the next number, 2.
    for (const char* name : {"ball1", "ball0", "ball2"}) EXPECT_EQ(pooler.GetObject(ObjectType::Sphere).Name(), name);

    pooler.RefreshAllPoolQueue();
    // The refresh takes back objects that nobody returned, and ball0 leads again.
    EXPECT_EQ(&pooler.GetObject(ObjectType::Sphere), &first);
    EXPECT_THROW(pooler.GetObject(ObjectType::Virus), std::out_of_range);
}

TEST_F(Pools, TheFirstPoolerDestroysWhatBelongsToNoPool) {
    EXPECT_FALSE(ObjectPooler::Instance());
    ObjectPooler& first = SpawnPooler();
    SpawnPooler();
    ASSERT_EQ(ObjectPooler::Instance().Get(), &first);

    SceneObject& stranger = SceneObject::Create("stranger");
    // The stranger has no pooled behaviour, so there is no queue for it to join.
    first.DestroyObject(stranger);
    EXPECT_TRUE(stranger.IsDestroyed());
}

TEST_F(Pools, AGenericPoolCopiesOnlyWhenNothingWasReleased) {
    const Template<PooledBall> original(SceneObject::Create("ball").Add<PooledBall>());
    Core::PoolService::Pool<PooledBall> pool("balls");

    PooledBall& ball = pool.Instantiate(original);
    EXPECT_EQ(ball.Object().Path(), "balls/ball");
    pool.Release(ball);
    EXPECT_EQ(&pool.Instantiate(original), &ball);
    // The released ball is out again by now, so this call has to copy.
    EXPECT_NE(&pool.Instantiate(original), &ball);
}

}  // namespace
