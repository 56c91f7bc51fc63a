/*
 * Tests three building blocks side by side: the service registry, the held first frame and the
 * controller's state signal. The registry tests count constructions through one static counter,
 * the frame test watches a window's updates flag, and the controller test counts signals with a
 * spy.
 */
#include "ui/frame/first_frame.h"
#include "core/registry/service_registry.h"
#include "core/state/controller.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// Counts constructions in a static shared by the whole program, so a test can tell how often the
// registry really built one.
struct Counter {
    static inline int built = 0;
    Counter() { ++built; }
};

struct Dependent {
    std::shared_ptr<Counter> counter;
};

// The defaulted comparison covers value and label, so a change in either one makes a different
// state.
struct CountState {
    int value = 0;
    QString label;
    bool operator==(const CountState&) const = default;
};

class CountController : public Controller<CountState> {
public:
    void set(int value, const QString& label) { emitState({value, label}); }
};

} // namespace

class TestFrameBasics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test; without it the count would carry over from one test to
    // the next.
    void init() { Counter::built = 0; }

    void registrationBuildsNothing()
    {
        ServiceRegistry registry;
        registry.registerLazySingleton<Counter>([](ServiceRegistry&) { return std::make_shared<Counter>(); });
        registry.registerFactory<Dependent>(
            [](ServiceRegistry& r) { return std::make_shared<Dependent>(Dependent{r.get<Counter>()}); });
        // Registering only stores the functions; neither of them has run yet.
        QCOMPARE(Counter::built, 0);
        QVERIFY(!registry.isBuilt<Counter>());
    }

    void factoryBuildsAnewSingletonOnce()
    {
        ServiceRegistry registry;
        registry.registerLazySingleton<Counter>([](ServiceRegistry&) { return std::make_shared<Counter>(); });
        registry.registerFactory<Dependent>(
            [](ServiceRegistry& r) { return std::make_shared<Dependent>(Dependent{r.get<Counter>()}); });
        const auto first = registry.get<Dependent>();
        const auto second = registry.get<Dependent>();
        QVERIFY(first != second);
        // Compares the pointers, not the contents: two distinct Dependents share one Counter.
        QCOMPARE(first->counter, second->counter);
        QCOMPARE(Counter::built, 1);
    }

    void unknownOrDuplicateEntriesAreRefused()
    {
        ServiceRegistry registry;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.get<Counter>());
        registry.registerFactory<Counter>([](ServiceRegistry&) { return std::make_shared<Counter>(); });
        // The type is already taken by a factory, so registering it as a singleton is refused too;
        // the kind of entry makes no difference.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 registry.registerLazySingleton<Counter>(
                                     [](ServiceRegistry&) { return std::make_shared<Counter>(); }));
    }

    void firstFrameIsReleasedOnce()
    {
        QWidget window;
        holdFirstFrame(&window);
        QVERIFY(isFirstFrameHeld());
        QVERIFY(!window.updatesEnabled());
        releaseFirstFrame();
        QVERIFY(!isFirstFrameHeld());
        QVERIFY(window.updatesEnabled());
        // A later release (after the terminal choice) must not touch the window again.
        window.setUpdatesEnabled(false);
        // With no frame held any more this does nothing, so the updates switched off just above
        // stay off.
        releaseFirstFrame();
        QVERIFY(!window.updatesEnabled());
    }

    void controllerPublishesOnlyChangedStates()
    {
        CountController controller;
        QSignalSpy spy(&controller, &ControllerBase::stateChanged);
        // Equals the starting state, value 0 and an empty label, so no signal follows.
        controller.set(0, QString());
        QCOMPARE(spy.count(), 0);
        controller.set(1, QStringLiteral("a"));
        controller.set(1, QStringLiteral("a"));
        QCOMPARE(spy.count(), 1);
        controller.set(1, QStringLiteral("b"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(controller.state().label, QStringLiteral("b"));
        controller.close();
        // After close() a new state is neither signalled nor stored: the value stays 1.
        controller.set(2, QStringLiteral("c"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(controller.state().value, 1);
    }
};

QTEST_MAIN(TestFrameBasics)
#include "test_frame_basics.moc"
