#pragma once
#include <map>
#include <string>

namespace tessavon {
namespace analytics {

using PropertyMap = std::map<std::string, std::string>;

// One event of the bus: its name and its other properties.
class AnalyticsEvent {
public:
    // Takes the name from "EventName" and removes it from the properties;
    // std::out_of_range when there is no "EventName".
    explicit AnalyticsEvent(PropertyMap properties);

    const std::string& getName() const { return name; }
    const PropertyMap& getProperties() const { return properties; }

private:
    std::string name;
    PropertyMap properties;
};

}  // namespace analytics
}  // namespace tessavon
