/*
 * Builds the interface maps that tie interface ids to the parts of CShape and CSquare.
 */
#include "com_objects.h"

namespace Test {

YEX_INTERFACE_MAP(CShape, Answer::With<&CShape::m_xPersist>(IID_IPersist),
                  Answer::With<&CShape::m_xOleWindow>(IID_IOleWindow))
YEX_INTERFACE_MAP(CSquare, Answer::With<&CSquare::m_xRunnable>(IID_IRunnableObject))

} // namespace Test
