/*
 * Draws rectangles and partly filled pictures as triangles handed to SDL, each corner carried from
 * local space to the target by the matrix. Horizontal and vertical fills become a smaller
 * rectangle through drawRect(), while a radial fill builds its own fan. Nothing is drawn at zero
 * alpha or zero fill.
 */
#include "platform/sdl/quad.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace semailles::platform::sdl {

namespace {

SDL_Color toSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Vertex vertex(const Affine2& m, Vec2 local, Vec2 uv, SDL_Color color) {
    Vec2 p = m.apply(local);
    return {{p.x, p.y}, color, {uv.x, uv.y}};
}

} // namespace

void drawRect(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2& m, const LocalRect& r, Color color) {
    if (color.a <= 0) return;
    SDL_Color c = toSdl(color);
    SDL_Vertex v[4] = {vertex(m, {r.left, r.top}, {r.u0, r.v0}, c), vertex(m, {r.right, r.top}, {r.u1, r.v0}, c),
                       vertex(m, {r.right, r.bottom}, {r.u1, r.v1}, c), vertex(m, {r.left, r.bottom}, {r.u0, r.v1}, c)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
}

void drawFilled(SDL_Renderer* renderer, SDL_Texture* texture, const Affine2& m, Vec2 size, Color color,
                FillMethod method, float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0 || color.a <= 0) return;
    float hw = size.x / 2, hh = size.y / 2;
    if (method == FillMethod::Horizontal) {
        // The texture range shrinks with the rectangle, so the picture is cut and not squeezed: a
        // width of 200 at 0.25 spans -100 to -50 and shows u from 0 to 0.25.
        drawRect(renderer, texture, m, {-hw, -hh, -hw + size.x * fill, hh, 0, 0, fill, 1}, color);
        return;
    }
    if (method == FillMethod::Vertical) {
        drawRect(renderer, texture, m, {-hw, hh - size.y * fill, hw, hh, 0, 1 - fill, 1, 1}, color);
        return;
    }
    // Radial: a fan from the centre, its rim on the rectangle's edge.
    SDL_Color c = toSdl(color);
    auto rim = [&](float turn) {
        float angle = turn * 6.2831853f;
        float dx = std::sin(angle), dy = -std::cos(angle);
        // Stretches the direction until it meets the nearer edge. A direction parallel to an edge
        // never meets it, and the huge value keeps it out of the minimum. Turn 0 points straight
        // up and lands at the middle of the top edge.
        float t = std::min(dx != 0 ? hw / std::abs(dx) : 1e9f, dy != 0 ? hh / std::abs(dy) : 1e9f);
        Vec2 p{dx * t, dy * t};
        return vertex(m, p, {(p.x + hw) / size.x, (p.y + hh) / size.y}, c);
    };
    std::vector<SDL_Vertex> v{vertex(m, {0, 0}, {0.5f, 0.5f}, c)};
    // A full turn takes 64 steps, so a quarter takes 16, with 17 rim points. Dividing the fill
    // itself puts the last point exactly on the fill's end.
    int steps = std::max(1, static_cast<int>(std::ceil(fill * 64)));
    for (int i = 0; i <= steps; ++i) v.push_back(rim(fill * static_cast<float>(i) / static_cast<float>(steps)));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

} // namespace semailles::platform::sdl
