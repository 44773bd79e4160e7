// Row values of outline points (distance along the row and the row's length).
#pragma once

struct ObjectRecord;

void AssignRowValuesToPoints(ObjectRecord* object);
