#pragma once
// A diagnostic: writes one debug log line saying how the device reaches the
// network. It changes nothing.
class ConectCheck {
public:
    static void Check();
};
