#include "panes/document/proto_tag_parse_manager.h"

TProtoTagParseManager* gProtoTagParseManager = nullptr;
