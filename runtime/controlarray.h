#pragma once

#include "application.h"
#include "numbers.h"

#include <QPointer>

#include <functional>
#include <map>

namespace rt {

// A control array: elements of one kind reached by a 16-bit index. Element 0 comes from the
// design; Load makes further elements as hidden copies of it. A click on any element raises
// the array's handler with that element's index.
template <typename T>
class ControlArray
{
public:
    // Takes a control of the design as element index.
    void attach(Integer index, T *element)
    {
        m_items[index] = element;
        connectClick(index, element);
        connectDisabledClick(index, element);
    }

    // The element at index; fails when there is none.
    T &Item(Integer index) const
    {
        const auto it = m_items.find(index);
        if (it == m_items.end() || it->second.isNull())
            fail(FailureKind::SubscriptOutOfRange, QT_TRANSLATE_NOOP("runtime", "l'elemento %1 non esiste"),
                 { std::to_string(index) });
        return *it->second;
    }

    // Makes element index as a hidden copy of element 0; fails when it exists already.
    T &Load(Integer index)
    {
        if (m_items.count(index))
            fail(FailureKind::CallFailed, QT_TRANSLATE_NOOP("runtime", "l'elemento %1 è già caricato"),
                 { std::to_string(index) });
        T *copy = Item(0).cloneDesign();
        m_items[index] = copy;
        connectClick(index, copy);
        connectDisabledClick(index, copy);
        return *copy;
    }

    // How many elements exist.
    int count() const { return int(m_items.size()); }

    // The handler for clicks on any element.
    void onClick(std::function<void(Integer)> handler) { m_click = std::move(handler); }
    // The handler for clicks on an element that shows but is disabled.
    void onDisabledClick(std::function<void(Integer)> handler) { m_disabledClick = std::move(handler); }

    // Forgets every element; their window has destroyed them.
    void clear() { m_items.clear(); }

private:
    void connectClick(Integer index, T *element)
    {
        if constexpr (requires { &T::clicked; }) {
            QObject::connect(element, &T::clicked, element, [this, index, element]() {
                // An element of an unloaded window is no longer this array's element index.
                if (m_click && acceptsEvents(element))
                    dispatch([this, index]() { m_click(index); });
            });
        }
    }

    void connectDisabledClick(Integer index, T *element)
    {
        if constexpr (requires { &T::disabledClicked; }) {
            QObject::connect(element, &T::disabledClicked, element, [this, index, element]() {
                // An element of an unloaded window is no longer this array's element index.
                if (m_disabledClick && acceptsEvents(element))
                    dispatch([this, index]() { m_disabledClick(index); });
            });
        }
    }

    std::map<Integer, QPointer<T>> m_items;
    std::function<void(Integer)> m_click;
    std::function<void(Integer)> m_disabledClick;
};

} // namespace rt
