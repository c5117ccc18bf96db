// The driver's command reader: any line is a command or refused with a reason, and every field
// reads as a value or as a refusal naming it, whatever its type.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzQuiet.h"
#include "app/DriverCommand.h"

using bastion::CommandError;
using bastion::DriverCommand;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietLog();
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    try {
        const DriverCommand command = DriverCommand::Parse(line);
        for (const char* key : {"frames", "seconds", "max_frames", "tray", "board", "cell", "x", "y"}) {
            try {
                command.Integer(key, 0, 1000000);
            } catch (const CommandError&) {}
            try {
                command.Number(key, -1.0e6, 1.0e6);
            } catch (const CommandError&) {}
        }
        for (const char* key : {"path", "name", "to_tray", "from", "to", "equals"}) {
            try {
                command.Text(key);
            } catch (const CommandError&) {}
            try {
                command.Bool(key);
            } catch (const CommandError&) {}
            try {
                command.Point(key, 1.0e6);
            } catch (const CommandError&) {}
            if (const auto* value = command.Value(key))
                (void)value->dump(-1, ' ', false, DriverCommand::Json::error_handler_t::replace);
        }
    } catch (const CommandError&) {}
    return 0;
}
