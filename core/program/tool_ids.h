// The tool ids of Casarix: every ToolId a tool pane button, the snap pane or the 3D view's buttons
// carry, by name. The numbers are fixed (the panes' tables, the status help strings and the
// pictures are keyed by them, and designs remember the active tool), so a name may be added but a
// number never changed. Code that switches on a tool uses these names; the command ids are in
// core/program/command_ids.h.
//
// Like core/program/command_ids.h, the resource compiler can read this file: each line
// `inline constexpr int NAME = VALUE;` defines NAME. Keep every id on one such line with nothing
// else on it but a comment.
#pragma once

// ---- Plan tools of the tool strip -----------------------------------------------------------------
inline constexpr int kToolSelect = 200;             // Selects objects; drag to move them, double-click to type a distance
inline constexpr int kToolResizeSegment = 201;      // Changes a segment's length to a value you type
inline constexpr int kToolRotate = 202;             // Turns objects; drag round their centre, double-click to type an angle
inline constexpr int kToolZoom = 203;               // Zooms in where you click; drag a box to zoom to it
inline constexpr int kToolPan = 204;                // Moves the plan in the window; drag it, or drag with the middle button
inline constexpr int kToolViewpoint = 205;          // Places the viewpoint of the 3D view; click where to stand, drag where to look
inline constexpr int kToolText = 206;               // Writes text on the plan; click where it starts
inline constexpr int kToolTextRotated = 207;        // Writes text at an angle; click where it starts, click to set its direction
inline constexpr int kToolDimensionWallSpacing = 208;  // Dimensions the space to the next wall; drag off a wall section towards it
inline constexpr int kToolDimensionZeroOffset = 209;  // Draws a dimension on the measured line; drag from one end to the other
inline constexpr int kToolDimensionOffset = 210;    // Draws a dimension beside the measured line; drag from one end to the other (or click both ends), then click where the dimension line goes
inline constexpr int kToolDimensionLength = 211;    // Dimensions the length of a segment; drag from one end to the other (or click both ends), then click on the side for the dimension line
inline constexpr int kToolDimensionDiameter = 212;  // Dimensions a circle across its middle; click the circle
inline constexpr int kToolDimensionLeader = 213;    // Draws a leader that points at something; drag from the point to the bend, then click where it ends
inline constexpr int kToolDimensionPlan = 214;      // Dimensions the plan
inline constexpr int kToolStretchSelection = 215;  // Stretches the selection by a box handle; no pane carries it
inline constexpr int kToolMarquee = 216;

// ---- 3D navigation tools --------------------------------------------------------------------------
inline constexpr int kToolWalkAnimated = 400;       // Walks through the design along a path you draw
inline constexpr int kToolFlyAnimated = 401;        // Flies around the design along a path you draw
inline constexpr int kToolWalkKeys = 402;           // Walks through the design; steer with the arrow keys
inline constexpr int kToolFlyKeys = 403;            // Flies around the design; steer with the arrow keys
inline constexpr int kToolAerialView = 404;         // Looks down on the design from above; steer with the arrow keys

// ---- Object snap modes of the snap pane -----------------------------------------------------------
inline constexpr int kToolSnapNone = 500;           // (No Snap) - (double click tool to lock)
inline constexpr int kToolSnapEndpoint = 501;       // Snap to Endpoint - Cursor is moved to the nearest endpoint of the segment (double click tool to lock)
inline constexpr int kToolSnapSegmentCentre = 502;  // Snap to Segment-Center - Cursor is moved to the centerpoint of the segment (double click tool to lock)
inline constexpr int kToolSnapObjectCentre = 503;   // Snap to Object-Center - Cursor is moved to the center of the object (double click tool to lock)
inline constexpr int kToolSnapObjectCorner = 504;   // Snap to Object-Corner - Cursor is moved to the nearest corner of the object (double click tool to lock)
inline constexpr int kToolSnapIntersection = 505;   // Snap to Intersection - Cursor is moved to the intersection of two segments (double click tool to lock)
inline constexpr int kToolSnapPerpendicular = 506;  // Snap to Perpendicular - used to draw a segment perpendicular off another segment (double click tool to...
inline constexpr int kToolSnapSegmentOffset = 507;  // Snap to Segment-Offset - Cursor is moved a specific distance from the nearest endpoint of the segment ...
inline constexpr int kToolSnapOnSegment = 508;      // Snap to On-Segment - Cursor is moved to be precisely on the segment (double click tool to lock)

// ---- Buttons of the 3D view and frame panes -------------------------------------------------------
inline constexpr int kToolWorkingFloor = 3300;      // Chooses the floor you work on
inline constexpr int kToolView3dRenderingStyle = 3400;  // Chooses how the 3D view is drawn
inline constexpr int kToolView3dRenderFinal = 3401; // Renders the 3D view at final quality
inline constexpr int kToolLibraryColorRamp = 3404;
inline constexpr int kToolLibraryCustomColors = 3405;
inline constexpr int kToolLibraryMouldings = 3406;
inline constexpr int kToolView3dLighting = 3430;    // Sets the lights of the 3D view
inline constexpr int kToolView3dShadows = 3431;     // Casts shadows in the 3D view
inline constexpr int kToolView3dReflections = 3432; // Shows reflections in the 3D view
inline constexpr int kToolView3dComponents = 3450;  // Shows or hides parts of the 3D model
inline constexpr int kToolLayoutPlanFull = 3500;
inline constexpr int kToolLayout3dQuarter = 3501;
inline constexpr int kToolLayoutSplit = 3502;
inline constexpr int kToolLayout3dFull = 3503;
inline constexpr int kToolWebsites = 3505;
inline constexpr int kToolView3dSelect = 3550;      // Selects objects in the 3D view; hold Ctrl to select plants
inline constexpr int kToolView3dFindApplied = 3555; // Finds where a material is used; hold Ctrl for plants, Shift to make a colour
inline constexpr int kToolVivascopeViews = 3560;   // Opens the menu of the saved 3D views
inline constexpr int kToolPaletteShow = 3571;

// ---- Drawing tools of the tool tabs ---------------------------------------------------------------
inline constexpr int kToolFoundationPerimeter = 7000;  // Draws the foundation's perimeter; click each corner, right-click after the last to close it
inline constexpr int kToolFoundationBeam = 7001;  // Draws a stiffener beam; drag from one end to the other
inline constexpr int kToolFoundationPier = 7002;  // Places a foundation pier; click where it stands
inline constexpr int kToolFoundationTension = 7003;  // Draws a post-tension strand; drag from one end to the other
inline constexpr int kToolFoundationSlope = 7004;  // Draws a foundation slope arrow; drag along the slope
inline constexpr int kToolWallExterior = 7050;       // Draws exterior walls; drag each wall from end to end, starting where the last one ended to go on
inline constexpr int kToolWallExteriorLength = 7051;  // Draws exterior walls of lengths you type
inline constexpr int kToolWallInterior = 7052;       // Draws interior walls; drag each wall from end to end, starting where the last one ended to go on
inline constexpr int kToolWallInteriorLength = 7053;  // Draws interior walls of lengths you type
inline constexpr int kToolWallCurved = 7054;        // Draws a curved wall; click both ends, then drag the curve
inline constexpr int kToolWallBay = 7055;            // Draws a bay wall; drag along the wall section it stands out from
inline constexpr int kToolWallBreak = 7056;          // Breaks a wall in two; drag along the wall section where it breaks
inline constexpr int kToolDoor = 7057;               // Places a door; drag along a wall section, then click to set its swing
inline constexpr int kToolWindow = 7058;             // Places a window; drag along a wall section
inline constexpr int kToolStairStraight = 7059;      // Draws a straight stairway; click the foot, click at each landing, double-click the head
inline constexpr int kToolStairCurved = 7060;       // Draws a curved stairway; click the centre, then the foot and the head
inline constexpr int kToolRailingStraight = 7061;   // Draws a straight railing; click to start, click for each corner, double-click to end
inline constexpr int kToolRailingCurved = 7062;     // Draws a curved railing; click both ends, then drag the curve
inline constexpr int kToolFloor = 7063;             // Draws a floor; click for each corner, double-click to end
inline constexpr int kToolFloorCutout = 7064;       // Cuts an opening in a floor; click for each corner, double-click to end
inline constexpr int kToolAccessories = 7065;        // Places an accessory from the library; drag along a wall section
inline constexpr int kToolLibraryObjects = 7066;
inline constexpr int kToolCasedOpening = 7067;
inline constexpr int kToolElecReceptacle110 = 7100;  // Places a 110v receptacle; drag along a wall section
inline constexpr int kToolElecReceptacle110Special = 7101;  // Places a GFI, switched or weather-proof 110v receptacle; drag along a wall section
inline constexpr int kToolElecReceptacle110Floor = 7102;  // Places a 110v floor or ceiling receptacle; click where it goes
inline constexpr int kToolElecReceptacle220 = 7103;  // Places a 220v receptacle; drag along a wall section
inline constexpr int kToolElecReceptacle220Floor = 7104;  // Places a 220v floor or ceiling receptacle; click where it goes
inline constexpr int kToolElecSwitch = 7105;  // Places a switch; drag along a wall section
inline constexpr int kToolElecSwitchMultiWay = 7106;  // Places a 3, 4 or 5-way switch; drag along a wall section
inline constexpr int kToolElecSwitchDimmer = 7107;  // Places a dimmer or weather-proof switch; drag along a wall section
inline constexpr int kToolElecSwitchConnector = 7108;  // Connects a switch to what it turns on; drag from the switch to the fixture
inline constexpr int kToolElecLightFixture = 7109;  // Places a light fixture; click where it hangs
inline constexpr int kToolElecFloodLight = 7110;  // Places a flood light; drag along a wall section
inline constexpr int kToolElecCeilingFan = 7111;  // Places a ceiling fan; click where it hangs
inline constexpr int kToolElecCableOutlet = 7112;  // Places a cable outlet; drag along a wall section
inline constexpr int kToolElecPhoneOutlet = 7113;  // Places a phone outlet; drag along a wall section
inline constexpr int kToolElecSmokeDetector = 7114;  // Places a smoke detector; drag along a wall section
inline constexpr int kToolElecThermostat = 7115;  // Places a thermostat; drag along a wall section
inline constexpr int kToolPlumbHoseBib = 7200;  // Places a hose bib; drag along a wall section
inline constexpr int kToolPlumbGasBib = 7201;  // Places a gas bib; drag along a wall section
inline constexpr int kToolPlumbFloorDrain = 7202;  // Places a floor drain; click where it goes
inline constexpr int kToolPlumbToilet = 7203;  // Places a toilet; drag along a wall section
inline constexpr int kToolPlumbSink1 = 7204;  // Places a single sink; drag along a wall section
inline constexpr int kToolPlumbSink2 = 7205;  // Places a double sink; drag along a wall section
inline constexpr int kToolPlumbSink3 = 7206;  // Places a triple sink; drag along a wall section
inline constexpr int kToolPlumbSinkOval = 7207;  // Places an oval sink; drag along a wall section
inline constexpr int kToolPlumbBathTub = 7208;  // Places a bath tub; drag along a wall section
inline constexpr int kToolPlumbSpaTub = 7209;  // Places a spa tub; drag along a wall section
inline constexpr int kToolPlumbShower = 7210;  // Places a shower; drag along a wall section
inline constexpr int kToolPlumbWaterHeater = 7211;  // Places a water heater; click where it stands
inline constexpr int kToolRoofGable = 7300;  // Draws a gable roof; drag from corner to corner over the walls
inline constexpr int kToolRoofHip = 7301;  // Draws a hip roof; drag from corner to corner over the walls
inline constexpr int kToolRoofHipGable = 7302;  // Draws a hip roof with gable ends; drag from corner to corner over the walls
inline constexpr int kToolRoofGableConnector = 7303;  // Draws a gable roof that joins another roof; drag from corner to corner
inline constexpr int kToolRoofHipConnector = 7304;  // Draws a hip roof that joins another roof; drag from corner to corner
inline constexpr int kToolRoofCrossConnector = 7305;  // Draws a roof that joins roofs at both ends; drag from corner to corner
inline constexpr int kToolRoofFreehand = 7306;  // Draws a freehand roof; click for each corner, double-click to end
inline constexpr int kToolRoofFourPoint = 7307;  // Lays a four-point roof against a wall; press on the wall and drag away from it
inline constexpr int kToolRoofThreePoint = 7308;  // Lays a three-point roof against a wall; press on the wall and drag away from it
inline constexpr int kToolRoofDormerCutout = 7309;  // Cuts a dormer opening in a roof; click each corner on one roof surface, double-click to end
inline constexpr int kToolRoofSkylight = 7310;  // Places a skylight; click on a roof surface
inline constexpr int kToolHvacDuct = 7400;  // Draws an air duct; drag from one end to the other
inline constexpr int kToolHvacFloorRegister = 7401;  // Places a floor register; click where it goes
inline constexpr int kToolHvacCeilingRegister = 7402;  // Places a ceiling register; click where it goes
inline constexpr int kToolHvacReturn = 7403;  // Places an air return; click where it goes
inline constexpr int kToolHvacFurnace = 7404;  // Places a furnace; click where it stands
inline constexpr int kToolHvacAirConditioner = 7405;  // Places an air conditioner; click where it stands
inline constexpr int kToolHvacHeatPump = 7406;  // Places a heat pump; click where it stands
inline constexpr int kToolHvacBaseboardHeater = 7407;  // Places a baseboard heater; drag along a wall section
inline constexpr int kToolLandPropertyLine = 7500;  // Draws the property line; click for each corner, double-click to end
inline constexpr int kToolLandGroundFill = 7501;    // Fills a region of ground; click for each corner, double-click to end
inline constexpr int kToolLandPath = 7502;          // Draws a path or driveway; click for each corner, double-click to end
inline constexpr int kToolLandFill = 7503;          // Fills a region with a ground cover; click for each corner, double-click to end
inline constexpr int kToolLandEdging = 7504;        // Draws edging; click to start, click for each bend, double-click to end
inline constexpr int kToolLandFence = 7505;         // Draws a fence; click to start, click for each corner, double-click to end
inline constexpr int kToolLandGate = 7506;          // Places a gate; click on a fence
inline constexpr int kToolLandRetainingWall = 7507; // Draws a retaining wall; click to start, click for each corner, double-click to end
inline constexpr int kToolLandSprinkler = 7508;     // Places a sprinkler head; click where it stands
inline constexpr int kToolLandExcavate = 7509;      // Digs the ground away; click for each corner, double-click to end
inline constexpr int kToolLandSlopeSection = 7510;  // Draws a slope lot section; drag from its top down the slope
inline constexpr int kToolLandTopographyCurved = 7511;    // Draws a curved topography area; click for each corner, double-click to end
inline constexpr int kToolLandTopographyStraight = 7512;  // Draws a straight-edged topography area; click for each corner, double-click to end
inline constexpr int kToolLibraryPlants = 7514;
inline constexpr int kToolLandSlopeLot = 7515;      // Draws the lot's slope; drag from its top down the slope
inline constexpr int kToolDeckWithRailing = 7600;  // Draws a deck with a railing round it; click for each corner, double-click to end
inline constexpr int kToolDeckWithoutRailing = 7601;  // Draws a deck without a railing; click for each corner, double-click to end
inline constexpr int kToolDeckRailingStraight = 7602;  // Draws a straight deck railing; click to start, click for each corner, double-click to end
inline constexpr int kToolDeckRailingCurved = 7603;  // Draws a curved deck railing; click both ends, then drag the curve
inline constexpr int kToolDeckStairStraight = 7604;  // Draws a straight deck stairway; click the foot, click at each landing, double-click the head
inline constexpr int kToolDeckStairCurved = 7605;  // Draws a curved deck stairway; click the centre, then the foot and the head
inline constexpr int kToolDeckCutout = 7606;  // Cuts an opening in a deck; click for each corner, double-click to end
inline constexpr int kToolCadRectangle = 7700;      // Draws a rectangle; drag from corner to corner
inline constexpr int kToolCadOval = 7701;           // Draws a circle or oval; drag across it
inline constexpr int kToolCadLine = 7702;           // Draws a line; click both ends
inline constexpr int kToolCadPolygon = 7703;        // Draws a polygon; click for each corner, double-click to end
inline constexpr int kToolCadArc = 7704;            // Draws an arc through three points you click
inline constexpr int kToolCadCircularArc = 7705;    // Draws a circular arc; click the centre, then both ends
inline constexpr int kToolCadMultigon = 7706;       // Draws a regular polygon; click the centre, then a corner
inline constexpr int kToolCadCurve = 7707;          // Draws a curve through the points you click; double-click to end
inline constexpr int kToolPointInsert = 7900;       // Adds a point to an outline; click on its edge
inline constexpr int kToolPointDelete = 7901;       // Takes a point out of an outline; click the point
inline constexpr int kToolFillet = 7910;            // Rounds a corner; click the corner
inline constexpr int kToolFilletInverted = 7911;    // Rounds a corner inwards; click the corner
inline constexpr int kToolChamfer = 7912;           // Cuts a corner off straight; click the corner
inline constexpr int kToolFlipHorizontal = 7920;    // Flips the selection left to right
inline constexpr int kToolFlipVertical = 7921;      // Flips the selection top to bottom
inline constexpr int kToolMirrorHorizontal = 7930;  // Makes a mirrored copy of the selection, left to right
inline constexpr int kToolMirrorVertical = 7931;    // Makes a mirrored copy of the selection, top to bottom
inline constexpr int kToolPlantInventoryShow = 7940;  // Shows or hides the list of the design's plants

// ---- The animator's own tools and push buttons (the same numbers are other tools in Casarix) -----
inline constexpr int kAnimToolSelect = 201;           // Selects paths and key points; drag to move them
inline constexpr int kAnimToolPath = 7066;            // Lays an animation path; click for each key point
inline constexpr int kAnimToolRemoveKeyPoint = 7067;  // Takes a key point out of its path; click the point
inline constexpr int kAnimToolAddKeyPoint = 7068;     // Adds a key point to a path; click on its segment
inline constexpr int kAnimToolNamePath = 7069;        // Names the selected path
inline constexpr int kAnimToolSnapViews = 7070;       // Turns the selected key points' views to a point you click
inline constexpr int kAnimToolOrderPaths = 7071;      // Orders the paths of the animation
inline constexpr int kAnimToolPreviewSelected = 7072;  // Previews the selected segments in the 3D view
inline constexpr int kAnimToolPreview = 7073;         // Previews the whole animation in the 3D view
inline constexpr int kAnimToolExportVideo = 7074;     // Exports the animation as a video file
inline constexpr int kAnimToolPlanView = 3502;        // Shows the plan alone
inline constexpr int kAnimToolVivascope = 3503;       // Shows the 3D Vivascope
