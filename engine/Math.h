#pragma once
// Small value types of the engine: vectors, colours, rectangles and the 2D
// affine transform that places a node on the canvas.
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner (y up)
    // An empty rectangle (no width or no height) contains no point at all.
    bool Contains(Vec2 p) const {
        return w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
};

// Row-major 2x3 affine matrix: [a b tx; c d ty].
struct Affine {
    float a = 1, b = 0, tx = 0;
    float c = 0, d = 1, ty = 0;

    static Affine From(Vec3 position, Vec3 scale, float rotationDegrees) {
        const float r = rotationDegrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, -sn * scale.y, position.x, sn * scale.x, cs * scale.y, position.y};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, a * o.tx + b * o.ty + tx,
                c * o.a + d * o.c, c * o.b + d * o.d, c * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    // Inverse; a degenerate matrix (a scale of 0) has none and yields false.
    bool Invert(Affine& out) const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        const float id = 1.0f / det;
        out = {d * id, -b * id, (b * ty - d * tx) * id, -c * id, a * id, (c * tx - a * ty) * id};
        return true;
    }
    float ScaleX() const { return std::sqrt(a * a + c * c); }
    float ScaleY() const { return std::sqrt(b * b + d * d) * (Determinant() < 0 ? -1.0f : 1.0f); }
    float RotationDegrees() const { return std::atan2(c, a) * 180.0f / 3.14159265358979f; }
};

}  // namespace engine
