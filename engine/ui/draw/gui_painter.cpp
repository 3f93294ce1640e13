/*
 * Copies the triangles that Dear ImGui has prepared into the draw list, one command at a time, so
 * each keeps its own clip rectangle. Positions and clip rectangles are turned from y down to y up
 * on the way.
 */
#include <imgui.h>

#include "engine/ui/draw/painters.h"
#include "engine/ui/immediate/gui.h"

namespace Engine {

void PaintGui(const Gui& gui, DrawList& list) {
    const ImDrawData* data = gui.DrawData();
    if (!data) return;
    const Sheet sheet = ScreenSheet();
    // With a display 960 high, a point 10 below the top lands at 950.
    const auto fromTop = [top = data->DisplaySize.y](float x, float y) { return Vector2{x, top - y}; };

    std::vector<DrawList::Corner> triangles;
    for (const ImDrawList* widgets : std::span(data->CmdLists, data->CmdListsCount)) {
        for (const ImDrawCmd& command : widgets->CmdBuffer) {
            triangles.clear();
            for (const ImDrawIdx index : std::span(widgets->IdxBuffer.Data + command.IdxOffset, command.ElemCount)) {
                // Indices count from the command's own first vertex, hence the offset.
                const ImDrawVert& vertex = widgets->VtxBuffer.Data[command.VtxOffset + index];
                const ImVec4 color = ImGui::ColorConvertU32ToFloat4(vertex.col);
                triangles.push_back({fromTop(vertex.pos.x, vertex.pos.y),
                                     {color.x, color.y, color.z, color.w},
                                     {vertex.uv.x, vertex.uv.y}});
            }
            const ImVec4 clip = command.ClipRect;
            // `w` is the lower edge on the screen, so after the flip it gives the smaller y.
            list.AddConsole(sheet, triangles, Rect::Between(fromTop(clip.x, clip.w), fromTop(clip.z, clip.y)));
        }
    }
}

}  // namespace Engine
