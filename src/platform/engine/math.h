/*
 * Value types for vectors, rotations, colours and rectangles, with their arithmetic inline. Angles
 * come in as degrees and are turned to radians inside; rotations are built as unit quaternions,
 * combined by multiplication and applied by multiplying a vector. Turning a vector and taking the
 * inverse both count on unit length, so a quaternion filled in by hand has to be normalised first.
 */
#pragma once
// Small vector, quaternion and colour types shared by the engine and the game.

#include <algorithm>
#include <cmath>

namespace holdout {

struct Vec2 {
    float x = 0.f, y = 0.f;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    friend bool operator==(Vec3, Vec3) = default;
    float length_squared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(length_squared()); }
    Vec3 normalized() const {
        float len = length();
        // A vector too short to have a direction gives zero, which callers can test for, as
        // look_rotation does.
        return len > 1e-6f ? *this / len : Vec3{};
    }
};

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
// `t` is not clamped: 0 gives `a`, 1 gives `b`, and 1.5 goes half the distance past `b`.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.f;

// Rotation as a unit quaternion; forward is +z, up is +y, right is +x.
struct Quat {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    static Quat identity() { return {}; }
    static Quat axis_angle(Vec3 axis, float degrees) {
        Vec3 n = axis.normalized();
        // A unit quaternion holds the sine and cosine of half the angle: 90 degrees about y gives
        // (0, 0.707, 0, 0.707).
        float half = degrees * kDegToRad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Yaw about y, then pitch about x, then roll about z (degrees).
    static Quat euler(float pitch, float yaw, float roll = 0.f) {
        // The rightmost factor acts on a vector first, so roll is applied before pitch and pitch
        // before yaw. A yaw of 90 turns forward to +x, and a positive pitch tips it down.
        return axis_angle({0, 1, 0}, yaw) * axis_angle({1, 0, 0}, pitch) * axis_angle({0, 0, 1}, roll);
    }
    // Rotation whose forward axis points along `forward`, keeping `up` upright.
    static Quat look_rotation(Vec3 forward, Vec3 up = {0, 1, 0}) {
        Vec3 f = forward.normalized();
        if (f.length_squared() < 1e-8f) return {};
        Vec3 r = cross(up, f).normalized();
        // With the default `up`, looking straight up or down leaves no sideways direction; x is
        // perpendicular to both and fills in.
        if (r.length_squared() < 1e-8f) r = {1, 0, 0};
        Vec3 u = cross(f, r);
        // Columns r, u, f form the rotation matrix.
        float trace = r.x + u.y + f.z;
        Quat q;
        // Each branch divides by four times the component it takes from the diagonal, picked so
        // that the divisor stays well above zero. Facing -z with y up gives a trace of -1, so the
        // y branch runs with s = 4 and yields (0, 1, 0, 0).
        if (trace > 0.f) {
            float s = std::sqrt(trace + 1.f) * 2.f;
            q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
        } else if (r.x > u.y && r.x > f.z) {
            float s = std::sqrt(1.f + r.x - u.y - f.z) * 2.f;
            q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        } else if (u.y > f.z) {
            float s = std::sqrt(1.f + u.y - r.x - f.z) * 2.f;
            q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
        } else {
            float s = std::sqrt(1.f + f.z - r.x - u.y) * 2.f;
            q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
        }
        return q;
    }

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        // Same result as q * v * q.inverse() with fewer multiplications, for a unit `q`.
        Vec3 t = cross(u, v) * 2.f;
        return v + t * q.w + cross(u, t);
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    Vec3 forward() const { return *this * Vec3{0, 0, 1}; }
    Vec3 right() const { return *this * Vec3{1, 0, 0}; }
    Vec3 up() const { return *this * Vec3{0, 1, 0}; }
    friend bool operator==(Quat, Quat) = default;
};

inline float dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// The rotation a fraction `t` of the way from `a` to `b` along the shorter arc.
inline Quat slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float cosine = dot(a, b);
    // `b` and its negative are the same rotation; flipping the sign keeps the blend from going the
    // long way round.
    if (cosine < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.f - t, wb = t;
    // Nearly the same rotation: the straight blend is exact enough and avoids dividing by ~0.
    if (cosine < 0.9995f) {
        float angle = std::acos(cosine);
        float sine = std::sin(angle);
        wa = std::sin(wa * angle) / sine;
        wb = std::sin(wb * angle) / sine;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float len = std::sqrt(dot(q, q));
    // The straight blend falls slightly short of unit length, so the result is scaled back; if the
    // sum is about zero, `a` is returned.
    return len > 1e-6f ? Quat{q.x / len, q.y / len, q.z / len, q.w / len} : a;
}

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    // Channels from 0 to 255 become 0 to 1, without clamping: 51 gives 0.2.
    static constexpr Color rgba(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    friend Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
    friend bool operator==(Color, Color) = default;
};

struct Rect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;  // reference pixels, origin bottom left
    // Edges count as inside, so a point on the border shared by two rectangles is in both.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    friend bool operator==(Rect, Rect) = default;
};

inline float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace holdout
