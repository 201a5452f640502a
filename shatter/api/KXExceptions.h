#pragma once

#include <exception>
#include <string>

#include "shatter/api/KXApi.h"

namespace Kalvex {

// Every engine failure meant for the user. The text is kept twice: narrow for what(), wide for the
// host's prompt line. Copies keep the wide text they were given, whatever the locale does since.
// The classes are exported so that a plug-in module catches them by type.
class KX_SHATTER_API KalvexException : public std::exception {
public:
    explicit KalvexException(std::string message);
    const char* what() const noexcept override { return message_.c_str(); }
    const std::wstring& wideMessage() const { return wideMessage_; }
    const std::string& message() const { return message_; }

private:
    std::string message_;
    std::wstring wideMessage_;
};

// A parameter read found no value for the time and the host supplied none.
class KX_SHATTER_API InvalidParamException : public KalvexException {
public:
    InvalidParamException(int paramId, std::string message)
        : KalvexException(std::move(message)), id(paramId) {}

    int id;
};

namespace Shatter {

#define KX_DECLARE_ENGINE_EXCEPTION(Name)                                           \
    class KX_SHATTER_API Name : public KalvexException {                            \
    public:                                                                         \
        explicit Name(std::string message) : KalvexException(std::move(message)) {} \
    }

KX_DECLARE_ENGINE_EXCEPTION(InputMeshBoxException);
KX_DECLARE_ENGINE_EXCEPTION(InputMeshException);
KX_DECLARE_ENGINE_EXCEPTION(ElementsRestrictException);
KX_DECLARE_ENGINE_EXCEPTION(CancelFragmentException);
KX_DECLARE_ENGINE_EXCEPTION(CancelClusteringException);

#undef KX_DECLARE_ENGINE_EXCEPTION

// The texts the host shows; they are part of the interface.
inline constexpr const char* kMsgNoValidValue =
    "There is no valid value for the requested time. Use setValue/setValidInterval to update the "
    "parameter value and/or its valid interval.";
inline constexpr const char* kMsgNoSelection = "Sub-object selection: No selected items";
inline constexpr const char* kMsgInputInvalid = "PreShatter: Input mesh invalid";
inline constexpr const char* kMsgIncreaseLimit = "Fragment is canceled. Increase Limit";
inline constexpr const char* kMsgFragmentAborted = "The Fragment process aborted";
inline constexpr const char* kMsgNoMeshInverse = "Cannot calculate mesh position inverse";
inline constexpr const char* kMsgClusteringAborted = "The Clustering process aborted";
inline constexpr const char* kMsgTooFarFromPivot =
    "Fragment is canceled. The mesh is too far from its pivot for its size: move the pivot "
    "nearer to the mesh";

}  // namespace Shatter
}  // namespace Kalvex
