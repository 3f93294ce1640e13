#pragma once

#include <memory>

namespace Engine {
namespace Detail {

struct ServiceEntry {
    void (*stop)();
    void (*drop)();
};

void AddService(ServiceEntry entry);

template <class T>
inline T* service = nullptr;

}  // namespace Detail

/// Makes `instance` the running application's `T`. There must be none yet.
template <class T>
T& ProvideService(std::unique_ptr<T> instance) {
    Detail::service<T> = instance.release();
    Detail::AddService({[] {
                            if constexpr (requires(T & service) { service.OnApplicationEnd(); }) {
                                Detail::service<T>->OnApplicationEnd();
                            }
                        },
                        [] {
                            delete Detail::service<T>;
                            Detail::service<T> = nullptr;
                        }});
    return *Detail::service<T>;
}

/// The running application's `T`, if it has one.
template <class T>
T* FindService() {
    return Detail::service<T>;
}

/// The running application's one `T`, made on first use. All state that would otherwise be static lives in one, so
/// that a test can end the game and start it again.
template <class T>
T& Service() {
    if (Detail::service<T>) [[likely]] {
        return *Detail::service<T>;
    }
    return ProvideService(std::make_unique<T>());
}

/// Ends every service, newest first. Before any is deleted, those that have an `OnApplicationEnd()` get that call, in
/// which they let go of whatever points into another service (callbacks, entity handles).
void ResetServices();

}  // namespace Engine
