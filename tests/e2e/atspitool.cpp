// An assistive client for the real-window tests, over libatspi: what a
// screen reader sees of one process's windows, and an action done on one of
// its objects as a screen reader would do it. It runs as a process of its
// own, since the program under test must go on answering on its own thread.
//
//   tyvarel-e2e-atspi dump PID
//       every object of PID's windows, one line each, indented by depth:
//       role "name" "description" [states] {actions} text="..."
//   tyvarel-e2e-atspi do PID ROLE NAME ACTION
//       does ACTION (e.g. "Toggle", "Press") on the first object of PID
//       with that role and name, hidden or not; exits 1 when there is none
//       or the action is refused.
//
// Exit status 2: no accessibility bus, or no application with that PID.
#include <atspi/atspi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Take(gchar* text) {
    std::string out = text ? text : "";
    g_free(text);
    return out;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + '"';
}

std::string States(AtspiAccessible* object) {
    AtspiStateSet* set = atspi_accessible_get_state_set(object);
    if (!set) return "[]";
    static const struct {
        AtspiStateType state;
        const char* name;
    } kStates[] = {
        {ATSPI_STATE_SHOWING, "showing"},   {ATSPI_STATE_VISIBLE, "visible"},
        {ATSPI_STATE_ENABLED, "enabled"},   {ATSPI_STATE_SENSITIVE, "sensitive"},
        {ATSPI_STATE_CHECKED, "checked"},   {ATSPI_STATE_FOCUSED, "focused"},
        {ATSPI_STATE_SELECTED, "selected"},
    };
    std::string out = "[";
    for (const auto& entry : kStates) {
        if (!atspi_state_set_contains(set, entry.state)) continue;
        if (out.size() > 1) out += ' ';
        out += entry.name;
    }
    g_object_unref(set);
    return out + ']';
}

std::string Actions(AtspiAccessible* object) {
    AtspiAction* action = atspi_accessible_get_action_iface(object);
    if (!action) return "{}";
    std::string out = "{";
    const gint count = atspi_action_get_n_actions(action, nullptr);
    for (gint i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += Take(atspi_action_get_action_name(action, i, nullptr));
    }
    g_object_unref(action);
    return out + '}';
}

std::string Text(AtspiAccessible* object) {
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text) return "";
    const gint count = atspi_text_get_character_count(text, nullptr);
    std::string out = " text=" + Quoted(Take(atspi_text_get_text(text, 0, count, nullptr)));
    g_object_unref(text);
    return out;
}

void Dump(AtspiAccessible* object, int depth) {
    std::printf("%*s%s %s %s %s %s%s\n", depth * 2, "",
                Take(atspi_accessible_get_role_name(object, nullptr)).c_str(),
                Quoted(Take(atspi_accessible_get_name(object, nullptr))).c_str(),
                Quoted(Take(atspi_accessible_get_description(object, nullptr))).c_str(),
                States(object).c_str(), Actions(object).c_str(), Text(object).c_str());
    const gint count = atspi_accessible_get_child_count(object, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr);
        if (!child) continue;
        Dump(child, depth + 1);
        g_object_unref(child);
    }
}

// The first object below `object` (itself included) with this role and name.
AtspiAccessible* Find(AtspiAccessible* object, const std::string& role, const std::string& name) {
    if (Take(atspi_accessible_get_role_name(object, nullptr)) == role &&
        Take(atspi_accessible_get_name(object, nullptr)) == name)
        return static_cast<AtspiAccessible*>(g_object_ref(object));
    const gint count = atspi_accessible_get_child_count(object, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr);
        if (!child) continue;
        AtspiAccessible* found = Find(child, role, name);
        g_object_unref(child);
        if (found) return found;
    }
    return nullptr;
}

// The application object of process `pid` on the desktop, or null.
AtspiAccessible* Application(guint pid) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    if (!desktop) return nullptr;
    AtspiAccessible* found = nullptr;
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count && !found; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (!app) continue;
        if (atspi_accessible_get_process_id(app, nullptr) == pid)
            found = app;
        else
            g_object_unref(app);
    }
    g_object_unref(desktop);
    return found;
}

bool DoAction(AtspiAccessible* object, const std::string& name) {
    AtspiAction* action = atspi_accessible_get_action_iface(object);
    if (!action) return false;
    bool done = false;
    const gint count = atspi_action_get_n_actions(action, nullptr);
    for (gint i = 0; i < count && !done; ++i) {
        if (Take(atspi_action_get_action_name(action, i, nullptr)) == name)
            done = atspi_action_do_action(action, i, nullptr);
    }
    g_object_unref(action);
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    const bool dump = argc == 3 && std::strcmp(argv[1], "dump") == 0;
    const bool act = argc == 6 && std::strcmp(argv[1], "do") == 0;
    if (!dump && !act) {
        std::fprintf(stderr, "usage: %s dump PID | do PID ROLE NAME ACTION\n", argv[0]);
        return 2;
    }
    if (atspi_init() < 0) {
        std::fprintf(stderr, "atspi: no accessibility bus\n");
        return 2;
    }
    AtspiAccessible* app = Application(static_cast<guint>(std::strtoul(argv[2], nullptr, 10)));
    if (!app) {
        std::fprintf(stderr, "atspi: no application of process %s\n", argv[2]);
        return 2;
    }
    int status = 0;
    if (dump) {
        Dump(app, 0);
    } else {
        AtspiAccessible* target = Find(app, argv[3], argv[4]);
        if (!target) {
            std::fprintf(stderr, "atspi: no %s \"%s\"\n", argv[3], argv[4]);
            status = 1;
        } else {
            status = DoAction(target, argv[5]) ? 0 : 1;
            if (status) std::fprintf(stderr, "atspi: %s refused on \"%s\"\n", argv[5], argv[4]);
            g_object_unref(target);
        }
    }
    g_object_unref(app);
    return status;
}
