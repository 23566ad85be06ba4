#pragma once
// The playback page's types, as the page hands them to its play bar: both read the same values.
// The search types come in ranges: four event kinds from kTypeEvent, eight analysis kinds from
// kTypeVca.

namespace playback_type {

const int kTypeNormal = 0;
const int kTypeTag = 100;
const int kTypeLock = 200;
const int kTypeSmart = 300;
const int kTypeEvent = 1000;
const int kTypeLocalRecord = 2000;
const int kTypeLocalPicture = 2001;
const int kTypeVca = 3000;

} // namespace playback_type
