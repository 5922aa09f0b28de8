#pragma once

namespace ads_sdk {

enum class TagForChildDirectedTreatment { unspecified, yes, no };

// The SDK's global request configuration, applied to every later request.
struct RequestConfiguration {
    TagForChildDirectedTreatment tag_for_child_directed_treatment =
        TagForChildDirectedTreatment::unspecified;

    friend bool operator==(const RequestConfiguration&, const RequestConfiguration&) = default;
};

}  // namespace ads_sdk
