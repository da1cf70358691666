#pragma once
// One line of the message table: what the message line shows for a text id,
// with an optional icon from the item atlas and an optional sound effect.
#include <cstdint>
#include <string>

struct TapTextSettingBase {
    std::string id;  // filled in by the lookup
    int32_t roomNumber = 0;  // 0 = any room; only documents where the text is used
    std::string text;
    std::string iconImage;  // empty: plain text
    std::string se;         // empty: silent
    bool continuation = false;  // a follow-up "<id>Continuation<n>" comes on the next tap
};
