/*
 * Draws the inspector with ImGui each frame and writes edits straight into the live scene. draw()
 * lays out the filter, the tree and the details of the selected object. draw_tree() sets the
 * selection, and draw_details() passes each registered field to draw_field(), which picks an
 * editor by kind and calls itself for records and arrays. The selection and the refusal notice are
 * shared: a reference button deep in a field can change the first, and an editor can fill the
 * second. ImGui's push and pop calls must stay paired on every path.
 */
#include "app/window/scene_browser.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <imgui.h>

#include "app/window/field_editors.h"
#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/type_info.h"

namespace app {

namespace {

std::string type_name(const engine::Behaviour& b) {
    const char* raw = typeid(b).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer frees it with std::free. If
    // demangling fails, the raw name is shown.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : raw;
}

const char* object_name(engine::GameObject* o) {
    return o ? o->name().c_str() : "none";
}

// A measured number: its unit beside its name, and dragging or typing
// stops at the ends of its range, as a script's `set` does.
void draw_measured(const char* name, const engine::reflect::TypeInfo& type, void* address,
                   const engine::reflect::Measure& m) {
    using engine::reflect::Kind;
    const std::string label =
        m.unit.empty() ? std::string(name) : std::string(name) + " (" + std::string(m.unit) + ")";
    // Without this flag ImGui limits only dragging, and a number typed in could leave the range.
    const ImGuiSliderFlags clamp = ImGuiSliderFlags_AlwaysClamp;
    if (type.kind == Kind::int32) {
        // DragScalar takes the limits by pointer and reads them as the given data type, so they
        // must be ints here, not the measure's own doubles.
        const int lo = static_cast<int>(m.min);
        const int hi = static_cast<int>(m.max);
        ImGui::DragScalar(label.c_str(), ImGuiDataType_S32, address, 1.0f, &lo, &hi, nullptr,
                          clamp);
    } else if (type.kind == Kind::float32) {
        ImGui::DragFloat(label.c_str(), static_cast<float*>(address), 0.05f,
                         static_cast<float>(m.min), static_cast<float>(m.max), "%.3f", clamp);
    } else {
        ImGui::DragScalar(label.c_str(), ImGuiDataType_Double, address, 0.05f, &m.min, &m.max,
                          nullptr, clamp);
    }
}

// One registered field, edited in place through its typed storage.
void draw_field(const char* name, const engine::reflect::TypeInfo& type, void* address,
                engine::Ref<engine::GameObject>& select, std::string& notice,
                const engine::reflect::FieldInfo* info = nullptr) {
    using engine::reflect::Kind;
    // The address keeps equal labels apart, such as "[0]" in two arrays. The early return below
    // needs its own PopID.
    ImGui::PushID(address);
    const bool number =
        type.kind == Kind::int32 || type.kind == Kind::float32 || type.kind == Kind::float64;
    // Only numbers have a ranged editor; a measure on another kind is ignored and the switch draws
    // the field as usual.
    if (number && info && info->measured) {
        draw_measured(name, type, address, info->measure);
        ImGui::PopID();
        return;
    }
    switch (type.kind) {
        case Kind::boolean:
            ImGui::Checkbox(name, static_cast<bool*>(address));
            break;
        case Kind::int32:
            ImGui::DragInt(name, static_cast<int*>(address));
            break;
        case Kind::float32:
            drag_finite_floats(name, static_cast<float*>(address), 1, 0.05f, notice);
            break;
        case Kind::float64:
            drag_finite_double(name, static_cast<double*>(address), 0.05f, notice);
            break;
        case Kind::text:
            edit_text(name, *static_cast<std::string*>(address));
            break;
        // The vector is edited as three floats lying side by side, so its storage must have that
        // layout.
        case Kind::vec3:
            drag_finite_floats(name, static_cast<float*>(address), 3, 0.05f, notice);
            break;
        case Kind::object:
        case Kind::component: {
            engine::GameObject* target = nullptr;
            // An object reference gives its target directly; a component reference leads to the
            // object that owns the component. Either may be null, which shows as "none".
            if (type.kind == Kind::object && type.deref_object) {
                target = type.deref_object(address);
            } else if (type.deref_component) {
                engine::Behaviour* c = type.deref_component(address);
                target = c ? &c->game_object() : nullptr;
            }
            ImGui::Text("%s:", name);
            ImGui::SameLine();
            if (target) {
                // Following a reference is how one finds what a field points at.
                if (ImGui::SmallButton(object_name(target))) {
                    select = target;
                }
            } else {
                ImGui::TextDisabled("none");
            }
            break;
        }
        case Kind::record:
            if (ImGui::TreeNode(name)) {
                for (const auto& f : type.fields) {
                    // Passing the field's info down keeps units and ranges working inside nested
                    // records.
                    draw_field(f.name.c_str(), *f.type(), f.address(address), select, notice, &f);
                }
                ImGui::TreePop();
            }
            break;
        case Kind::array: {
            const std::size_t n = type.array_size(address);
            if (ImGui::TreeNode(name, "%s [%zu]", name, n)) {
                const engine::reflect::TypeInfo& element = *type.element();
                for (std::size_t i = 0; i < n; ++i) {
                    const std::string label = "[" + std::to_string(i) + "]";
                    // Elements have no field info of their own, so numbers in an array get the
                    // plain editors without a range.
                    draw_field(label.c_str(), element, type.array_at(address, i), select, notice);
                }
                ImGui::TreePop();
            }
            break;
        }
        case Kind::enumeration: {
            int* value = static_cast<int*>(address);
            const std::string* current = type.enum_name(*value);
            // A value with no registered name is shown as its number, so 7 appears as "7", and it
            // stays until another entry is picked.
            const std::string shown = current ? *current : std::to_string(*value);
            if (ImGui::BeginCombo(name, shown.c_str())) {
                for (const auto& v : type.values) {
                    if (ImGui::Selectable(v.name.c_str(), v.value == *value)) {
                        *value = v.value;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case Kind::opaque:
            ImGui::TextDisabled("%s: (not shown)", name);
            break;
    }
    ImGui::PopID();
}

}  // namespace

void SceneBrowser::draw(engine::World& world) {
    // Cleared before the early return, so a closed inspector does not go on claiming the pointer.
    hovered_ = false;
    if (!open_) {
        return;
    }
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 600), ImGuiCond_FirstUseEver);
    // Begin returns false when the window is collapsed, but End must be called either way, so it
    // stands outside this block.
    if (ImGui::Begin("SceneBrowser (F1)", &open_)) {
        ImGui::SetNextItemWidth(-1.0f);
        ImGui::InputTextWithHint("##filter", "find an object by name", filter_.data(),
                                 filter_.size());
        const ImVec2 a = ImGui::GetItemRectMin();
        const ImVec2 z = ImGui::GetItemRectMax();
        filter_field_ = engine::Rect{a.x, a.y, z.x - a.x, z.y - a.y};
        // The tree takes 45% of the height left under the filter: of 500 pixels, 225. The details
        // get the rest.
        ImGui::BeginChild("tree", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.45f), true);
        for (engine::GameObject* root : world.roots()) {
            draw_tree(*root);
        }
        ImGui::EndChild();
        if (engine::GameObject* o = selected_.get()) {
            draw_details(*o);
        } else {
            ImGui::TextDisabled("Choose an object above.");
        }
    }
    // This asks about the current window, so it must run before End. An active item also counts,
    // so a drag that slides off the inspector still keeps the pointer from the game.
    hovered_ = ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows |
                                      ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) ||
               ImGui::IsAnyItemActive();
    ImGui::End();
}

// A plain, case-sensitive search: "car" finds "racecar" but not "Car". An object also matches
// through any descendant, which keeps the path to a hit visible.
bool SceneBrowser::matches(const engine::GameObject& object) const {
    const std::string_view f = filter();
    if (f.empty() || object.name().find(f) != std::string::npos) {
        return true;
    }
    return std::any_of(object.children().begin(), object.children().end(),
                       [this](const engine::GameObject* c) { return matches(*c); });
}

void SceneBrowser::draw_tree(engine::GameObject& object) {
    // Each child is tested again on its own, so a matching parent does not bring along children
    // that do not match.
    if (object.marked_for_destroy() || !matches(object)) {
        return;
    }
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.child_count() == 0) {
        flags |= ImGuiTreeNodeFlags_Leaf;
    }
    if (selected_.get() == &object) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    if (!object.active_in_hierarchy()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    }
    // The object's id serves as the ImGui id, so objects with the same name open and close
    // separately. The pointer is only a number and is never followed.
    const bool open =
        ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(object.id())), flags,
                          "%s", object.name().c_str());
    if (!object.active_in_hierarchy()) {
        ImGui::PopStyleColor();
    }
    // This refers to the last item drawn, so it must come before the children. Clearing the notice
    // keeps one object's refused edit from showing under another.
    if (ImGui::IsItemClicked()) {
        selected_ = &object;
        notice_.clear();
    }
    if (open) {
        for (engine::GameObject* c : object.children()) {
            draw_tree(*c);
        }
        // Leaves count as open too, so they also reach this pop.
        ImGui::TreePop();
    }
}

void SceneBrowser::draw_details(engine::GameObject& object) {
    ImGui::Separator();
    ImGui::Text("%s", object.name().c_str());
    ImGui::SameLine();
    ImGui::TextDisabled("tag %s", object.tag().c_str());
    bool active = object.active_self();
    if (ImGui::Checkbox("active", &active)) {
        object.set_active(active);
    }
    // Drawn before the fields, so an edit refused in this frame is reported in the next one.
    if (!notice_.empty()) {
        ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.35f, 1.0f), "%s", notice_.c_str());
    }
    engine::Transform& t = object.transform();
    // The transform is edited through copies and changed only by its setters, and only when an
    // editor reports an edit. An untouched value is therefore not written back.
    glm::vec3 position = t.local_position();
    if (drag_finite_floats("local position", &position.x, 3, 0.05f, notice_)) {
        t.set_local_position(position);
    }
    glm::vec3 euler = t.local_euler_angles();
    if (drag_finite_floats("local euler", &euler.x, 3, 0.5f, notice_)) {
        t.set_local_euler_angles(euler);
    }
    glm::vec3 scale = t.local_scale();
    if (drag_finite_floats("local scale", &scale.x, 3, 0.01f, notice_)) {
        t.set_local_scale(scale);
    }

    const auto& registry = engine::classes();
    for (const auto& component : object.components()) {
        const engine::reflect::ClassInfo* cls = registry.class_of(*component);
        // Every component has an "enabled" box, and two may share a class; the component's address
        // keeps their widgets apart.
        ImGui::PushID(component.get());
        // A component whose class is not registered has no field list to show, so only its type
        // name appears.
        if (!cls) {
            ImGui::BulletText("%s", type_name(*component).c_str());
        } else if (ImGui::CollapsingHeader(cls->name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            // Field addresses are worked out from this pointer, not from the Behaviour reference.
            void* self = cls->self(*component);
            bool enabled = component->enabled();
            if (ImGui::Checkbox("enabled", &enabled)) {
                component->set_enabled(enabled);
            }
            for (const auto& f : cls->fields.fields) {
                draw_field(f.name.c_str(), *f.type(), f.address(self), selected_, notice_, &f);
            }
        }
        ImGui::PopID();
    }
}

}  // namespace app
